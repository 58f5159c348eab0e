#include "TRGInterfaceGenerating.h"

void TRGInterfaceGenerating::PublishProperties(TPropertyPublisher<TRGInterfaceGenerating> &p)
{
    for (const char *name :
         {"OnNeedFieldEditAssistance", "OnNotifyFieldHelp", "OnFormNotGenerated", "OnFormAddTitleBookMark",
          "OnNeedArray", "OnNeedBackGround", "OnNeedDetail", "OnNeedDisplayFormatStyle", "OnNeedGraphicStyle",
          "OnNeedEventLogFileName", "OnNeedFieldData", "OnNeedGenerateFileName", "OnNeedImageFileName",
          "OnNeedIteration", "OnNeedListBoxData", "OnProvideIteration", "OnProvideArray",
          "OnProvideArrayForReturnValue", "OnProvideFieldData", "OnProvidePageNumber", "OnNotifyStructureGenerated",
          "OnNotifyFieldGenerated"})
        p.event(QString::fromLatin1(name));
}

bool TRGInterfaceGenerating::NeedArray(IRGPrint *, quint32)
{
    return false;
}

bool TRGInterfaceGenerating::NeedBackGround(int, QString &fileName)
{
    fileName.clear();
    return false;
}

bool TRGInterfaceGenerating::NeedGraphicStyle(TRGGraphicStyleList *, const QString &, TRGGraphicStyle *)
{
    return false;
}

#include "TRGInterfaceGenerating.h"

#include "TRGEventLogReader.h"
#include "TRGEventLogWriter.h"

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

TRGInterfaceGenerating::TRGInterfaceGenerating(TComponent *owner) : TComponent(owner) {}

TRGInterfaceGenerating::~TRGInterfaceGenerating() = default;

void TRGInterfaceGenerating::BeginEventLog() {}
void TRGInterfaceGenerating::SetEventLogMode(TRGEventLogMode Mode) { m_eventLogMode = Mode; }
QString TRGInterfaceGenerating::EventLogFileName() const { return QString(); }
QString TRGInterfaceGenerating::TraceFileName() const { return QString(); }
void TRGInterfaceGenerating::WriteTraceLine(const QString &) {}
bool TRGInterfaceGenerating::NeedArray(IRGPrint *, std::uint32_t) { return false; }
bool TRGInterfaceGenerating::NeedBackGround(int, QString &FileName)
{
    FileName.clear();
    return false;
}
bool TRGInterfaceGenerating::NeedDetail(IRGPrint *) { return false; }
bool TRGInterfaceGenerating::NeedFieldData(IRGPrint *, const TRGInterfaceIteration &, TRGCustomField *) { return false; }
bool TRGInterfaceGenerating::NeedFieldDataOf(IRGPrint *, const TRGInterfaceIteration &, TRGIGAFieldParams &, TRGData &,
                                             const TRGInterfaceField &)
{
    return false;
}
bool TRGInterfaceGenerating::NeedIteration(IRGPrint *, const TRGInterfaceIteration &, TRGIteration *, std::uint32_t)
{
    return false;
}
void TRGInterfaceGenerating::NeedListBoxData(IRGPrint *, TRGData &, TRGCustomField *) {}
bool TRGInterfaceGenerating::ProvideIteration(IRGPrint *, const TRGInterfaceIteration &, std::uint32_t) { return false; }
void TRGInterfaceGenerating::ProvideArray(IRGPrint *, TRGCustomField *, int) {}
void TRGInterfaceGenerating::ProvideArrayForReturnValue(IRGPrint *, TRGCustomField *, int) {}
void TRGInterfaceGenerating::ProvideFieldData(IRGPrint *, const TRGInterfaceIteration &, TRGCustomField *) {}
void TRGInterfaceGenerating::NeedImageFileName(IRGPrint *, QString &FileName) { FileName.clear(); }
bool TRGInterfaceGenerating::NeedDisplayFormatStyle(TRGDataType, int, QString &, QString &) { return false; }
bool TRGInterfaceGenerating::NeedGraphicStyle(TRGGraphicStyleList *, const QString &, TRGGraphicStyle *) { return false; }
bool TRGInterfaceGenerating::GetIterationSortField(const TRGInterfaceIteration &, int, TRGSortFieldKind &, QString &)
{
    return false;
}

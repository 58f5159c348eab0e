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
bool TRGInterfaceGenerating::NeedArray(TRGPrint *, std::uint32_t) { return false; }
bool TRGInterfaceGenerating::NeedBackGround(int, QString &FileName)
{
    FileName.clear();
    return false;
}
bool TRGInterfaceGenerating::NeedDetail(TRGPrint *) { return false; }
bool TRGInterfaceGenerating::NeedFieldData(TRGPrint *, const TRGInterfaceIteration &, TRGCustomField *) { return false; }
bool TRGInterfaceGenerating::NeedFieldDataOf(TRGPrint *, const TRGInterfaceIteration &, TRGIGAFieldParams &, TRGData &,
                                             const TRGInterfaceField &)
{
    return false;
}
bool TRGInterfaceGenerating::NeedIteration(TRGPrint *, const TRGInterfaceIteration &, TRGIteration *, std::uint32_t)
{
    return false;
}
void TRGInterfaceGenerating::NeedListBoxData(TRGPrint *, TRGData &, TRGCustomField *) {}
bool TRGInterfaceGenerating::ProvideIteration(TRGPrint *, const TRGInterfaceIteration &, std::uint32_t) { return false; }
void TRGInterfaceGenerating::ProvideArray(TRGPrint *, TRGCustomField *, int) {}
void TRGInterfaceGenerating::ProvideArrayForReturnValue(TRGPrint *, TRGCustomField *, int) {}
void TRGInterfaceGenerating::ProvideFieldData(TRGPrint *, const TRGInterfaceIteration &, TRGCustomField *) {}
void TRGInterfaceGenerating::NeedImageFileName(TRGPrint *, QString &FileName) { FileName.clear(); }
bool TRGInterfaceGenerating::NeedDisplayFormatStyle(TRGDataType, int, QString &, QString &) { return false; }
bool TRGInterfaceGenerating::NeedGraphicStyle(TRGGraphicStyleList *, const QString &, TRGGraphicStyle *) { return false; }
bool TRGInterfaceGenerating::GetIterationSortField(const TRGInterfaceIteration &, int, TRGSortFieldKind &, QString &)
{
    return false;
}

// Output files split at groups: the name a group computes for its file and
// the change it asks the page generator to make at the page end.
#include "TRGPrint.h"

#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/RGExportFileName.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/fields/TRGCustomField.h"

namespace {

// The break field keeps its changed flag while the name is evaluated.
class GroupFileBreakLock
{
public:
    explicit GroupFileBreakLock(TRGCustomField *field) : m_field(field)
    {
        if (m_field)
            m_field->LockChanged();
    }
    ~GroupFileBreakLock()
    {
        if (m_field)
            m_field->UnlockChanged();
    }
    GroupFileBreakLock(const GroupFileBreakLock &) = delete;
    GroupFileBreakLock &operator=(const GroupFileBreakLock &) = delete;

private:
    TRGCustomField *m_field;
};

} // namespace

void TRGPrint::CheckGroupFile(TRGGroup *group, bool lookAhead)
{
    if (!group || !group->GenerateNewFile() || NoFileSplit || !(m_runMode == 2 || IsPDFOutput()))
        return;
    const bool footer = group->GroupType() == rggtLowGroup;
    QString text;
    if (!footer || lookAhead) {
        {
            GroupFileBreakLock lock(group->CustomField());
            TRGData value;
            if (group->FileName())
                group->FileName()->Evaluate(this, value);
            text = value.text();
        }
        TRGInterfaceGenerating *host = m_report->InterfaceGenerating();
        if (host && host->OnNeedGenerateFileName)
            host->OnNeedGenerateFileName(host, this, text);
        if (lookAhead) {
            m_nextFileNames.insert(group, text);
            return;
        }
    } else {
        text = m_nextFileNames.take(group);
    }
    if (text.isEmpty()) {
        FileChange = 0;
        return;
    }
    // The name comes from the report's data and folders are made for it.
    QString path;
    try {
        path = rgCheckExportFileName(text);
    } catch (const ERGExportInvalidFilenameError &refused) {
        throw ERGReportError(refused.Message());
    }
    if (path != CurrentFileName) {
        FileChange = footer ? 2 : 1;
        CurrentFileName = path;
    }
}

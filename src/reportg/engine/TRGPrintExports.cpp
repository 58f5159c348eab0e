/*
 * Decides where a generation's output goes beyond its pages. A group that starts a new file leaves
 * a name and a pending change, which ApplyFileChange later hands to the report's export; a
 * footer's name is worked out by an earlier look-ahead call and taken when the footer itself is
 * checked. Bookmarks go straight to the printer object, after asking the exports whether a PDF is
 * being written. Both classes read the run mode from the shared print state.
 */
#include "TRGPrintExports.h"

#include "TRGPrintState.h"
#include "TRGPrinter.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/controls/TRGCustomFieldExportControl.h"
#include "reportg/model/core/IRGControlExport.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/RGExportFileName.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/fields/TRGCustomField.h"

namespace {

// The break field keeps its changed flag while the name is evaluated.
class GroupFileBreakLock
{
public:
    explicit GroupFileBreakLock(TRGCustomField *field) : m_field(field)
    {
        // A group may have no break field; the lock then does nothing.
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

bool TRGPrintExports::IsPDFOutput() const
{
    return m_print.PDFOutput && m_print.RunMode() == 1;
}

bool TRGPrintExports::IsXMLExport() const
{
    const TRGReport *report = m_print.Report();
    return m_print.RunMode() == 2 && report->Export() && report->Export()->FileType() == rgeftXML;
}

void TRGPrintExports::BeginExport()
{
    if (m_print.RunMode() == 2 && m_print.Report()->Export())
        m_print.Report()->Export()->BeginExport(&m_print);
}

void TRGPrintExports::EndExport()
{
    TRGExport *exporter = m_print.RunMode() == 2 ? m_print.Report()->Export() : nullptr;
    if (!exporter)
        return;
    // EAbort ends quietly, other failures are shown, and no exception leaves this block, not even
    // one raised by the message itself.
    try {
        exporter->EndExport();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        // The file's last write failed: the export is not finished, and the
        // engine's release cannot raise it, so the user is told here.
        try {
            rgUserInterface().ShowMessage(e.Message(), QString(), TRGMessageKind::Error);
        } catch (...) {
        }
    } catch (...) {
    }
}

bool TRGPrintExports::ApplyFileChange()
{
    // In pass 1 the change stays pending. Otherwise it is cleared and true returned even when
    // there is no export to take it, as in a PDF print.
    if (FileChange == 0 || m_print.GenerationPass() == 1)
        return false;
    if (m_print.RunMode() == 2 && m_print.Report()->Export())
        m_print.Report()->Export()->ChangeFile(CurrentFileName, FileChange == 2);
    FileChange = 0;
    return true;
}

void TRGPrintExports::CheckGroupFile(TRGGroup *group, bool lookAhead)
{
    if (!group || !group->GenerateNewFile() || m_print.NoFileSplit || !(m_print.RunMode() == 2 || IsPDFOutput()))
        return;
    const bool footer = group->GroupType() == rggtLowGroup;
    QString text;
    // A header's name is computed and used at once. A footer's is computed in the look-ahead call
    // and only taken here, so a footer checked without one gets an empty text and no new file.
    if (!footer || lookAhead) {
        {
            // The inner scope releases the break field before the host is asked for the name.
            GroupFileBreakLock lock(group->CustomField());
            TRGData value;
            if (group->FileName())
                group->FileName()->Evaluate(&m_print, value);
            text = value.text();
        }
        TRGInterfaceGenerating *host = m_print.Report()->InterfaceGenerating();
        if (host && host->OnNeedGenerateFileName)
            host->OnNeedGenerateFileName(host, &m_print, text);
        if (lookAhead) {
            m_nextFileNames.insert(group, text);
            return;
        }
    } else {
        text = m_nextFileNames.take(group);
    }
    // An empty name also cancels a change still pending from another group.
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
    // A group that yields the current path goes on in the same file: "A.xml" after "A.xml" records
    // nothing.
    if (path != CurrentFileName) {
        FileChange = footer ? 2 : 1;
        CurrentFileName = path;
    }
}

void TRGPrintBookmarks::AddPrintBookmark(TControl *control, int x, int y)
{
    const IRGControlExport *exporter = RGControlKindTable::Find(control).exporter;
    TRGCustomFieldExportControl *exported = exporter && control ? exporter->ExportedField(*control) : nullptr;
    if (!exported || m_bookmarked.contains(control))
        return;
    // Bookmarks go where a PDF is written: the PDF output, or a direct print
    // to the built-in "PDF" printer.
    TRGPrinter &printer = rgEnginePrinter();
    const bool pdfWritten =
        printer.PDFMode() ? m_exports.IsPDFOutput() : m_print.RunMode() == 1 && printer.IsPDFPrinterSelected();
    if (pdfWritten) {
        QString text;
        exported->GetBookmarkText(text);
        if (!text.isEmpty()) {
            QString levelKey;
            // The nearest enclosing iteration names the level; outside one the key stays empty.
            for (TWinControl *parent = control->Parent(); parent; parent = parent->Parent()) {
                if (parent->InheritsFrom(TRGIteration::StaticClass())) {
                    levelKey = parent->Name();
                    break;
                }
            }
            printer.AddBookmark(text, x, y, exported->IsParentBookmark(), levelKey);
        }
    }
    // Marked even when no bookmark was written, so a field with an empty text is not asked again
    // until Forget.
    m_bookmarked.insert(control);
}

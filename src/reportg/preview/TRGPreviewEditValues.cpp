// The values of the page's editors and input grids: handed to the host,
// put back, and drawn for printing.
//
// A typed value is taken (into the area, the grid's copy row, a unique
// field) only once the host's Provide calls accepted it: a refused value
// stays pending in its editor, so the next check still finds it changed.
#include "TRGPreviewEditors.h"

#include "RGEditedValue.h"
#include "RGGivenText.h"
#include "RGHeldFieldValue.h"
#include "TRGPreviewEditorArea.h"
#include "TRGPreviewScrollBox.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/grid/kdGrid.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/engine/TRGComponentInfos.h"
#include "reportg/engine/TRGLayoutArrays.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGUniqueField.h"

namespace {

// Before an application object exists, the warning goes through the report's own user interface,
// so a refusal is still shown.
void valuesShowWarning(const QString &message)
{
    if (g_Appli)
        g_Appli->ShowWarning(message);
    else
        rgUserInterface().ShowMessage(message, QString(), TRGMessageKind::Warning);
}

// The grid table's data controls are off and its row kept while it is
// walked; both come back also when an exception passes.
class ValuesTableWalk
{
public:
    // The bookmark is taken before the controls go off: if taking it throws, no destructor runs,
    // and nothing has been disabled yet.
    explicit ValuesTableWalk(TDataSet *table) : m_table(table), m_mark(table->GetBookmark()) { m_table->DisableControls(); }
    ~ValuesTableWalk()
    {
        // An exception must not leave a destructor, and EnableControls below has to run to balance
        // the constructor's DisableControls.
        try {
            if (!m_mark.isEmpty())
                m_table->GotoBookmark(m_mark);
        } catch (...) {
            // The row may be gone; the table stays where it is.
        }
        m_table->EnableControls();
    }
    ValuesTableWalk(const ValuesTableWalk &) = delete;
    ValuesTableWalk &operator=(const ValuesTableWalk &) = delete;

private:
    TDataSet *m_table;
    TBookmark m_mark;
};

} // namespace

// Has two uses with opposite meanings of the result. With check set it stores nothing and returns
// true when some value is still pending; without it, it hands pending values to the host and
// returns false when one was refused. With nothing to edit it returns !check: nothing pending, or
// everything stored.
bool TRGPreviewEditors::CommitEdits(bool check)
{
    TRGComponentInfos *infos = m_print->GetComponentInfos();
    TRGInterfaceGenerating *host = m_print->Report() ? m_print->Report()->InterfaceGenerating() : nullptr;
    if (!m_print->InputGridMode() || !infos || infos->Count() == 0 || !host)
        return !check;
    try {
        infos->ValidateAll();
    } catch (const EConvertError &e) {
        rgUserInterface().ShowMessage(e.Message(), QString(), TRGMessageKind::Error);
        // Text that cannot be converted counts as pending in a check and as a failure in a save,
        // so both answers keep the caller from taking the page as done.
        return check;
    }
    // A check starts at false and is raised by the first change; a save starts at true and is
    // lowered by the first refusal. With three areas of which only the second changed, a check
    // goes false, true, true.
    bool result = !check;
    QString lastIteration;
    int lastOccurrence = -1;
    for (int i = 0; i < infos->Count(); ++i) {
        TRGComponentInfo *info = infos->Items(i);
        QWidget *editor = info->GetEditControl();
        if (!editor)
            continue;
        if (info->DataObject) {
            // Takes the focus out of the grid before its table is compared. This happens for a
            // check as well as for a save.
            if (m_preview)
                m_preview->setFocus();
            // Called before the results are combined, so that short-circuiting cannot skip it: a
            // grid is still saved after an earlier area was refused.
            const bool grid = commitGrid(info, check);
            result = check ? (result || grid) : (result && grid);
            continue;
        }
        TRGCustomFieldControl *control = controlOf(info);
        TRGCustomField *custom = control ? control->CustomField() : nullptr;
        const IRGControlEditor *kind = control ? RGControlKindTable::Find(control).editor : nullptr;
        if (!custom || !kind)
            continue;
        // No canvas is passed, so TextWidth answers 0 for whatever the kind asks of this area.
        const TRGPreviewEditorArea area = EditorArea(*info, nullptr);
        bool changed = false;
        TRGData value = kind->EditedValue(*control, *editor, area, changed);
        if (!changed)
            continue;
        if (check) {
            result = true;
            continue;
        }
        const TRGInterfaceIteration iteration = info->GetInterfaceIteration();
        try {
            // The host is told of an iteration only when its name or occurrence changes. Changed
            // areas in A/0, A/0 and A/1 give two calls. The last values are noted after the call,
            // so a refused iteration is announced again for the next area.
            if (!iteration.IterationName.isEmpty()
                && (iteration.IterationName != lastIteration || info->OccurrenceNumber != lastOccurrence)) {
                host->ProvideIteration(m_print, iteration, std::uint32_t(std::max(0, info->OccurrenceNumber)));
                lastIteration = iteration.IterationName;
                lastOccurrence = info->OccurrenceNumber;
            }
            // ProvideFieldData receives the field and no value, so the field has to hold the typed
            // value during the call.
            const RGHeldFieldValue held(custom, value);
            host->ProvideFieldData(m_print, iteration, custom);
        } catch (const EKDWarning &warning) {
            valuesShowWarning(warning.Message());
            // One refusal does not stop the loop; later areas are still offered. Only EKDWarning
            // is handled here: another exception leaves the method, with the areas before it
            // already taken.
            result = false;
            continue;
        }
        // Accepted: the area and a unique field take it.
        info->SwapData(value);
        // Comes after the holder above has gone out of scope, so whatever it does on leaving
        // cannot undo this copy.
        if (dynamic_cast<TRGUniqueField *>(custom))
            rgDataCopy(info->Data, custom->Value());
        kind->ValueTaken(*control, *editor, area);
    }
    return result;
}

void TRGPreviewEditors::RememberGivenText(QWidget *editor)
{
    rgRememberGivenText(editor);
}

// Compares the edited table with the copy, which keeps the values last accepted, walking both in
// step; row n of one must therefore match row n of the other. The result follows the same rule as
// in CommitEdits, which must already have made sure that the report and its host exist.
bool TRGPreviewEditors::commitGrid(TRGComponentInfo *info, bool check)
{
    TRGLayoutArray *array = arrayOfTable(info->DataObject);
    if (!array || !array->Table || !array->Copy)
        return !check;
    TRGInterfaceGenerating *host = m_print->Report()->InterfaceGenerating();
    TDataSet *table = array->Table.get();
    TDataSet *copy = array->Copy.get();
    // A row still being edited is posted first, otherwise its typed cells would not be in the
    // comparison. A check posts it too.
    if (IsEditState(table->State()))
        table->Post();
    bool result = !check;
    QString lastIteration;
    int lastOccurrence = -1;
    // The first column carries the row number handed to the host; arrayOfTable also uses its name
    // to find the layout array.
    const QString rowColumn = table->Fields(0)->FieldName();
    {
        const ValuesTableWalk walk(table);
        // Zero stands for "no row announced yet" in the comparison below, so a row numbered 0
        // would not be announced. It is set back to zero after the walk.
        m_print->ArrayRowNumber = 0;
        table->First();
        copy->First();
        while (!copy->Eof() && !table->Eof()) {
            for (size_t c = 0; c < array->Controls.size(); ++c) {
                TRGCustomFieldExportControl *control = array->Controls[c];
                TRGCustomField *custom = control->CustomField();
                if (!custom)
                    continue;
                const TRGDataType type = custom->DataType();
                const QString &column = array->Columns[c];
                const TRGData generated = rgReadArrayValue(*copy, column, type);
                TRGData typed = rgReadArrayValue(*table, column, type);
                // Two different texts that both come out empty as plain text count as unchanged;
                // an empty cell and one that holds nothing but formatting are not worth a call to
                // the host.
                if (type == rgdtAlphanumeric && generated.text() != typed.text()
                    && rgCellPlainText(generated.text()).isEmpty() && rgCellPlainText(typed.text()).isEmpty())
                    typed = generated;
                if (!rgDataDiffer(generated, typed))
                    continue;
                if (check) {
                    result = true;
                    continue;
                }
                const quint32 row = quint32(table->FieldByName(rowColumn)->AsFloat());
                TRGInterfaceIteration iteration;
                control->GetInterfaceIteration(iteration);
                try {
                    const RGHeldFieldValue held(custom, typed);
                    // A row is announced at its first changed cell only. If row 3 has two changed
                    // cells, the host gets one ProvideArray and two ProvideFieldData calls; an
                    // unchanged row gets none. The number is noted after the call, so a refused
                    // announcement is tried again at the row's next changed cell.
                    if (row != m_print->ArrayRowNumber) {
                        if (!iteration.IterationName.isEmpty()
                            && (iteration.IterationName != lastIteration || info->OccurrenceNumber != lastOccurrence)) {
                            host->ProvideIteration(m_print, iteration,
                                                   std::uint32_t(std::max(0, info->OccurrenceNumber)));
                            lastIteration = iteration.IterationName;
                            lastOccurrence = info->OccurrenceNumber;
                        }
                        host->ProvideArray(m_print, custom, int(row));
                        m_print->ArrayRowNumber = row;
                    }
                    host->ProvideFieldData(m_print, iteration, custom);
                } catch (const EKDWarning &warning) {
                    valuesShowWarning(warning.Message());
                    result = false;
                    continue;
                }
                // Each accepted cell goes into the copy at once. When another cell of the same row
                // is refused, only that one still differs at the next check.
                copy->Edit();
                rgWriteArrayValue(*copy, column, typed);
                copy->Post();
            }
            table->Next();
            copy->Next();
        }
        m_print->ArrayRowNumber = 0;
    }
    return result;
}

// Puts the last accepted values back into the editors, without calling the host's Provide methods.
// It relies on CommitEdits changing an area's data only after acceptance, so that data is what to
// return to.
void TRGPreviewEditors::CancelEdits()
{
    TRGComponentInfos *infos = m_print->GetComponentInfos();
    TRGInterfaceGenerating *host = m_print->Report() ? m_print->Report()->InterfaceGenerating() : nullptr;
    if (!m_print->InputGridMode() || !infos || infos->Count() == 0 || !host)
        return;
    for (int i = 0; i < infos->Count(); ++i) {
        TRGComponentInfo *info = infos->Items(i);
        QWidget *editor = info->GetEditControl();
        if (!editor)
            continue;
        if (info->DataObject) {
            cancelGrid(info);
            continue;
        }
        TRGCustomFieldControl *control = controlOf(info);
        TRGCustomField *custom = control ? control->CustomField() : nullptr;
        const IRGControlEditor *kind = control ? RGControlKindTable::Find(control).editor : nullptr;
        if (!custom || !kind)
            continue;
        // RestoreEditor is not given the value directly: the field holds the area's data while the
        // editor is refilled.
        const RGHeldFieldValue held(custom, info->Data);
        kind->RestoreEditor(*control, *editor, EditorArea(*info, nullptr));
    }
}

// The reverse of commitGrid: the copy's rows are written over the table's, again in step.
void TRGPreviewEditors::cancelGrid(TRGComponentInfo *info)
{
    TRGLayoutArray *array = arrayOfTable(info->DataObject);
    if (!array || !array->Table || !array->Copy)
        return;
    TDataSet *table = array->Table.get();
    TDataSet *copy = array->Copy.get();
    // Cancelled rather than posted, since the row being typed is to be dropped. This also has to
    // precede the walk, which moves the table away from that row.
    if (IsEditState(table->State()))
        table->Cancel();
    const ValuesTableWalk walk(table);
    table->First();
    copy->First();
    while (!copy->Eof() && !table->Eof()) {
        table->Edit();
        for (int f = 0; f < table->FieldCount(); ++f) {
            TField *field = table->Fields(f);
            const TField *source = copy->FindField(field->FieldName());
            // Columns are matched by name. A read-only one cannot have been typed in, and one
            // absent from the copy has no value to return to.
            if (field->ReadOnly() || !source)
                continue;
            field->SetAsVariant(source->AsVariant());
        }
        table->Post();
        table->Next();
        copy->Next();
    }
}

// Works on the print alone, because the engine's hook may call it after the editors object is
// gone. A unique field takes part only if it names another field to return its value from and both
// have the same data type. Warnings from the host are not caught here and reach the caller.
void TRGPreviewEditors::ProvideUniqueFieldsOf(TRGPrint &print)
{
    TRGReport *report = print.Report();
    TRGInterfaceGenerating *host = report ? report->InterfaceGenerating() : nullptr;
    TComponent *form = report ? report->Owner() : nullptr;
    if (!host || !form)
        return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto *unique = dynamic_cast<TRGUniqueField *>(form->Components(i));
        TRGCustomField *source = unique ? unique->ReturnValueFromCustomField() : nullptr;
        if (!source || source->DataType() != unique->DataType())
            continue;
        const TRGData value = source->Value();
        const RGHeldFieldValue held(unique, value);
        host->ProvideFieldData(&print, TRGInterfaceIteration(), unique);
    }
}

// Draws the grid's titles and rows from the table with the report's own controls; the grid widget
// is not used. The areas come from the given page or, without one, from the print. Drawing starts
// at the table's first row, wherever the user has scrolled to.
void TRGPreviewEditors::DrawInputGrid(int infoIndex, TRGCustomCanvas *canvas, int x, TRGPageInfo *page)
{
    TRGComponentInfos *infos = page ? &page->ComponentInfos() : m_print->GetComponentInfos();
    if (!infos || !canvas || infoIndex < 0 || infoIndex >= infos->Count())
        return;
    TRGComponentInfo *info = infos->Items(infoIndex);
    TRGLayoutArray *array = arrayOfTable(info->DataObject);
    if (!array || array->Controls.empty())
        return;
    TRGCustomFieldExportControl *first = array->Controls.front();
    const TRGArrayProperty *property = arrayPropertyOf(first);
    if (!property)
        return;
    const double scaleY = m_print->Geometry().ScaleY;
    // The titles and rows start under the grid's frame, at the area's top.
    const int top = info->Top - m_print->Geometry().TopWaste + 2;
    int titleHeight = 0;
    if (!property->HideGridTitle()) {
        TRGField title(nullptr);
        title.SetParentReport(m_print->Report());
        title.SetAutoSize(false);
        title.SetWordWrap(true);
        // Detaches the title from its container when the block is left, also by an exception.
        // Being declared after the title, it is destroyed before it.
        struct Parent
        {
            TRGField &field;
            Parent(TRGField &f, TWinControl *container) : field(f) { field.SetParent(container); }
            ~Parent() { field.SetParent(nullptr); }
        } parented(title, first->Parent());
        for (TRGCustomFieldExportControl *control : array->Controls) {
            const TRGArrayProperty *own = arrayPropertyOf(control);
            title.SetBounds(control->Left(), top, control->Width(), control->Height());
            if (own && own->TitleFont())
                title.SetFont(own->TitleFont());
            title.SetFixedText(own ? own->Title() : QString());
            title.BuildLines();
            title.AdjustBounds(nullptr);
            // AdjustBounds fits the height to the wrapped text, which is measured here before the
            // column's own height is put back for drawing. The tallest title decides where the
            // rows start: heights of 14 and 28 put them 28 below the top.
            titleHeight = std::max(titleHeight, title.Height());
            title.SetHeight(control->Height());
            title.Draw(canvas, nullptr, x + m_print->XToDevice(control->Left()), m_print->YToDevice(top),
                       m_print->XToDevice(control->Width()), m_print->YToDevice(control->Height()), scaleY);
        }
    }
    TDataSet *table = array->Table.get();
    // At least 1, so that each row moves the next one down.
    const int rowHeight = std::max(1, property->LayoutRowHeight);
    const int rowCount = property->PageState.RowCount;
    const ValuesTableWalk walk(table);
    int drawn = 0;
    int d = titleHeight;
    table->First();
    while (!table->Eof()) {
        for (size_t c = 0; c < array->Controls.size(); ++c) {
            TRGCustomFieldExportControl *control = array->Controls[c];
            TRGCustomField *custom = control->CustomField();
            if (!custom)
                continue;
            // The column's control draws whatever its field holds, so the cell's value is lent to
            // the field for this one drawing.
            const RGHeldFieldValue held(custom, rgReadArrayValue(*table, array->Columns[c], custom->DataType()));
            // The lines depend on the text, so they are built anew for each row.
            if (auto *field = dynamic_cast<TRGField *>(control))
                field->BuildLines();
            control->Draw(canvas, nullptr, x + m_print->XToDevice(control->Left()), m_print->YToDevice(top + d),
                          m_print->XToDevice(control->Width()), m_print->YToDevice(control->Height()), scaleY);
        }
        ++drawn;
        d += rowHeight;
        table->Next();
        // A positive count limits the rows, a negative one stops after the first, and zero fills
        // the area. With no count, titles of 20, rows of 15 and an area height of 60, the offset
        // goes 35, 50, 65 and drawing stops after three rows. The test follows the drawing, so the
        // last row may pass the area's end.
        if (rowCount > 0 ? drawn >= rowCount : (rowCount < 0 || d >= info->Height))
            break;
    }
}

/*
 * Edits a code and its wording as one value. UpdateDataField finds the list box of the selected
 * field and gives the data link the code's number; a record change then runs displayStep, which
 * fills the inner editor, and a choice runs writeStep, which stores both fields. The two steps
 * share m_busy, so that neither sets off the other. The list boxes belong to the host: the panel
 * keeps pointers to them and a watch that drops those freed.
 */
#include "TRGGridListBoxEdit.h"

#include "RGComponentWatch.h"
#include "TRGInputGridLink.h"
#include "TRGListBoxBitBtn.h"
#include "TRGListBoxEdit.h"
#include "TRGListBoxEditDataLink.h"

#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/fields/TRGCustomField.h"

namespace {

const QString ClassName = QStringLiteral("TRGGridListBoxEdit");

// Clears a flag when the step that set it ends, by return or by throw.
class BusyScope
{
public:
    // Scopes on one flag do not nest, as the inner one's end would clear it for the outer;
    // displayStep and writeStep therefore test the flag before opening one.
    explicit BusyScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &m_flag;
};

} // namespace

TRGGridListBoxEdit::TRGGridListBoxEdit(QWidget *parent)
    : TKDCustomGridPanel(parent), m_dataLink(std::make_unique<TRGListBoxEditDataLink>()),
      m_watch(std::make_unique<TRGComponentWatch>([this](TComponent *c) { controlFreed(c); }))
{
    createEdit();
}

TRGGridListBoxEdit::TRGGridListBoxEdit(TKDCustomGrid *grid)
    : TKDCustomGridPanel(grid), m_dataLink(std::make_unique<TRGListBoxEditDataLink>()),
      m_watch(std::make_unique<TRGComponentWatch>([this](TComponent *c) { controlFreed(c); }))
{
    createEdit();
    m_editor->WantKeys()->SetArrows(true);
    m_editor->WantKeys()->SetTab(true);
    // Connected once createEdit has made the editor, which displayStep writes to without a test.
    m_dataLink->OnRecordChanged = [this](TRGListBoxEditDataLink *) { displayStep(); };
}

TRGGridListBoxEdit::~TRGGridListBoxEdit()
{
    // Taken off before the source is detached, so that a change reported by the detaching does not
    // run displayStep.
    m_dataLink->OnRecordChanged = nullptr;
    m_dataLink->SetDataSource(nullptr);
    // The watch is declared before the two lists and would by default be destroyed after them.
    // Ending it here means controlFreed cannot be called on lists already gone.
    m_watch.reset();
}

void TRGGridListBoxEdit::controlFreed(TComponent *component)
{
    // Matched as a component: the control part of it is already gone.
    const qsizetype at = m_listBoxComponents.indexOf(component);
    if (at < 0)
        return;
    // The two lists run in parallel, so the same index leaves both and the later pairs stay
    // matched.
    m_listBoxComponents.removeAt(at);
    m_listBoxes.removeAt(at);
}

const QList<TRGGraphicControl *> &TRGGridListBoxEdit::listBoxes()
{
    if (!m_listBoxesTaken) {
        // Set before the host is asked, and whatever it answers: without a link or callback the
        // empty list is kept and the question is not put again.
        m_listBoxesTaken = true;
        TRGInputGridLink *link = TRGInputGridLink::of(Grid());
        if (link && link->ColumnControls)
            m_listBoxes = link->ColumnControls();
        // Nulls go before the second list is built, so that both lists have the same indexes and
        // the watch is given real controls.
        m_listBoxes.removeAll(nullptr);
        for (TRGGraphicControl *control : std::as_const(m_listBoxes)) {
            m_listBoxComponents << control;
            m_watch->Watch(control);
        }
    }
    return m_listBoxes;
}

TRGListBox *TRGGridListBoxEdit::FindListBox(const QString &FieldName)
{
    for (TRGGraphicControl *control : listBoxes()) {
        // Controls that are no list-box array, and arrays without a field, are passed over; the
        // first field that matches wins.
        auto *listBox = dynamic_cast<TRGListBoxArray *>(control);
        TRGCustomField *field = listBox ? listBox->CustomField() : nullptr;
        if (field && field->Name().compare(FieldName, Qt::CaseInsensitive) == 0)
            return listBox;
    }
    return nullptr;
}

void TRGGridListBoxEdit::createEdit()
{
    // The list box of the first column of this class still without editor.
    TRGListBox *listBox = nullptr;
    if (TKDCustomGrid *grid = Grid()) {
        TKDColumns *columns = grid->KDColumns();
        for (int i = 0; i < columns->Count() && !listBox; ++i) {
            TKDColumn *column = (*columns)[i];
            // With two such columns, the first already holding its editor, the second one's list
            // box is taken. A column for which FindListBox gives null does not end the search.
            if (column->ComponentClassName() == ClassName && !column->Editor())
                listBox = FindListBox(column->FieldName());
        }
    }
    m_editor = new TRGListBoxEditForGrid(this, listBox);
    m_editor->setGeometry(0, 0, width(), height());
    if (listBox && listBox->Font())
        listBox->Font()->SetName(QStringLiteral("Arial"));
    if (IsInGrid()) {
        m_editor->setFrameStyle(QFrame::NoFrame);
        m_editor->setFocusPolicy(Qt::NoFocus);
    }
}

void TRGGridListBoxEdit::UpdateDataField()
{
    TKDCustomGrid *grid = Grid();
    TField *field = grid ? grid->SelectedField() : nullptr;
    if (!field)
        return;
    // The list box comes before the number, since the new number may bring on a display, and that
    // must find the right list box.
    m_editor->SetListBox(FindListBox(field->FieldName()));
    // Index counts from 0 and the link from 1. A code at index 2 gives number 3; the steps below
    // then use Fields(2) for the code and Fields(3) for the wording.
    m_dataLink->SetFieldNo(field->Index() + 1);
}

void TRGGridListBoxEdit::UpdateDataSource()
{
    if (TKDCustomGrid *grid = Grid())
        m_dataLink->SetDataSource(grid->DataSource());
}

void TRGGridListBoxEdit::UpdateEvents()
{
    m_editor->OnKeyDown = [this](QObject *sender, Word &key, TShiftState shift) { ComponentKeyDown(sender, key, shift); };
    m_editor->OnChange = [this](QObject *) { writeStep(); };
}

void TRGGridListBoxEdit::UpdateFont()
{
    TKDCustomGrid *grid = Grid();
    TKDColumn *column = grid ? grid->GetSelectedKDColumn() : nullptr;
    if (!column)
        return;
    m_editor->setFont(column->Font());
    if (TRGListBox *listBox = m_editor->ListBox())
        if (listBox->Font() && column->Font().pointSize() > 0)
            listBox->Font()->SetSize(column->Font().pointSize());
}

QWidget *TRGGridListBoxEdit::GetEditorHandle() const
{
    return m_editor->Button() ? static_cast<QWidget *>(m_editor->Button()) : m_editor;
}

bool TRGGridListBoxEdit::OwnsHandle(const QWidget *w) const
{
    // The button and the editor around it both count as this panel's, though GetEditorHandle names
    // just one of them.
    return w && (w == m_editor || (m_editor->Button() && w == m_editor->Button()));
}

bool TRGGridListBoxEdit::IsGridKey(Word key, TShiftState shift) const
{
    return key == VK_LEFT || key == VK_RIGHT || TKDCustomGridPanel::IsGridKey(key, shift);
}

void TRGGridListBoxEdit::TakeFocus()
{
    if (CanTakeFocus())
        GetEditorHandle()->setFocus(Qt::OtherFocusReason);
}

void TRGGridListBoxEdit::SetEditorBounds(const QRect &rect)
{
    TKDCustomGridPanel::SetEditorBounds(rect);
    m_editor->setGeometry(0, 0, rect.width(), rect.height());
    m_editor->Layout();
}

void TRGGridListBoxEdit::displayStep()
{
    const int fieldNo = m_dataLink->FieldNo();
    TDataSet *ds = m_dataLink->DataSet();
    if (m_busy || fieldNo == -1 || !ds || !m_dataLink->Active())
        return;
    TField *code = fieldNo - 1 >= 0 && fieldNo - 1 < ds->FieldCount() ? ds->Fields(fieldNo - 1) : nullptr;
    // When the code is the table's last field there is no wording after it: with 4 fields and
    // number 4 the code is Fields(3) and the wording shows empty.
    TField *wording = fieldNo < ds->FieldCount() ? ds->Fields(fieldNo) : nullptr;
    // SetValue may fire the editor's OnChange. The flag makes writeStep return at once; otherwise
    // moving through the records would post each one shown.
    BusyScope busy(m_busy);
    m_editor->SetValue(code ? code->AsString() : QString(), wording ? wording->AsString() : QString());
}

void TRGGridListBoxEdit::writeStep()
{
    if (m_busy)
        return;
    // The writes below may be reported back as record changes. A display between the two would
    // reload the old code into the editor, and that old code would then be stored beside the new
    // wording.
    BusyScope busy(m_busy);
    TKDCustomGrid *grid = Grid();
    TKDColumn *column = grid ? grid->GetSelectedKDColumn() : nullptr;
    const int fieldNo = m_dataLink->FieldNo();
    TDataSet *ds = m_dataLink->DataSet();
    // Stricter than the display: both fields must exist, so a code in the last field, number 4 of
    // 4, is shown but not written.
    if (!ds || (column && column->ReadOnly()) || fieldNo < 1 || fieldNo >= ds->FieldCount())
        return;
    ds->Edit();
    if (!IsEditState(ds->State()))
        return;
    ds->Fields(fieldNo)->SetAsString(m_editor->Label());
    ds->Fields(fieldNo - 1)->SetAsString(m_editor->Code());
    ds->Post();
}

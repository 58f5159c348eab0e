#include "kdGridEdit.h"

#include "kordan/controls/kdEdit.h"
#include "kordan/controls/kdEditSideButtons.h"
#include "kdGrid.h"
#include "kdGridColMessObject.h"
#include "kdGridColumn.h"

#include "platform/data/TField.h"

#include <algorithm>

TKDCustomGridEdit::TKDCustomGridEdit(TKDCustomGrid *grid) : TKDCustomGridPanel(grid) {}

TKDCustomGridEdit::~TKDCustomGridEdit() = default;

void TKDCustomGridEdit::init()
{
    m_edit = CreateEdit(this);
    m_edit->setFrame(false);
    // The edit takes the cell's height, whatever its own default.
    m_edit->setMinimumHeight(0);
    m_edit->setMaximumHeight(QWIDGETSIZE_MAX);
    // Reached through the grid, never by Tab.
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->WantTab = true;
    m_edit->OnKeyDown = [this](QObject *sender, Word &key, TShiftState shift) { ComponentKeyDown(sender, key, shift); };
    m_edit->OnUpdateRecordError = [this](QObject *sender, const std::exception &e, TKDErrorAction &action) {
        if (isVisible())
            setFocus(Qt::OtherFocusReason);
        DoUpdateRecordError(sender, e, action);
    };
}

TKDCustomEdit *TKDCustomGridEdit::CreateEdit(QWidget *parent)
{
    return new TKDGridInnerEdit<TKDEdit>(parent);
}

void TKDCustomGridEdit::UpdateDataField()
{
    TField *field = Grid() ? Grid()->SelectedField() : nullptr;
    if (!field || field->FieldName() == m_edit->DataField())
        return;
    m_edit->SetEditMask(QString());
    m_edit->SetDataField(field->FieldName());
}

void TKDCustomGridEdit::UpdateDataSource()
{
    if (Grid())
        m_edit->SetDataSource(Grid()->DataSource());
}

void TKDCustomGridEdit::UpdateEvents()
{
    if (Grid())
        m_edit->OnKeyPress = Grid()->OnKeyPress;
}

void TKDCustomGridEdit::UpdateFont()
{
    if (Grid())
        if (TKDColumn *column = Grid()->GetSelectedKDColumn())
            m_edit->setFont(column->Font());
}

void TKDCustomGridEdit::UpdatePopupMenu()
{
    m_edit->setContextMenuPolicy(Grid() && Grid()->PopupMenu() ? Qt::NoContextMenu : Qt::DefaultContextMenu);
}

bool TKDCustomGridEdit::CanRestoreFocus() const
{
    return !m_edit->isHandlingKeyDown() && !m_edit->isHandlingKeyPress();
}

QWidget *TKDCustomGridEdit::GetEditorHandle() const
{
    return m_edit;
}

bool TKDCustomGridEdit::IsGridKey(Word key, TShiftState shift) const
{
    const bool allSelected = m_edit->hasSelectedText() && m_edit->selectedText() == m_edit->EditText();
    if ((key != VK_LEFT && key != VK_RIGHT) || allSelected)
        return TKDCustomGridPanel::IsGridKey(key, shift);
    const bool ctrlAlone = shift == TShiftState(ssCtrl);
    const int caret = m_edit->cursorPosition();
    const int end = m_edit->EditText().size();
    if (ctrlAlone)
        return true;
    if (m_edit->IsMasked())
        return (key == VK_LEFT && caret <= 1 && shift == TShiftState()) || (key == VK_RIGHT && caret >= end);
    return (key == VK_LEFT && caret == 0) || (key == VK_RIGHT && caret >= end);
}

int TKDCustomGridEdit::SideButtonsWidth() const
{
    const TKDEditButtons buttons = m_edit->Buttons();
    const int count = int(buttons.testFlag(kdsbList)) + int(buttons.testFlag(kdsbSpin))
        + int(buttons.testFlag(kdsbComplement));
    return count * TKDEditSideButtons::ButtonWidth;
}

void TKDCustomGridEdit::SetOutColButtons(bool value)
{
    if (value == m_outColButtons)
        return;
    m_outColButtons = value;
    const int buttons = SideButtonsWidth();
    resize(value ? width() + buttons : std::max(0, width() - buttons), height());
}

void TKDCustomGridEdit::SetEditorBounds(const QRect &rect)
{
    // The buttons follow the edit, on the panel: the edit leaves them room.
    const int buttons = SideButtonsWidth();
    TKDCustomGridPanel::SetEditorBounds(m_outColButtons ? rect.adjusted(0, 0, buttons, 0) : rect);
    m_edit->setGeometry(0, 0, std::max(0, width() - buttons), height());
    if (TKDEditSideButtons *sideButtons = m_edit->SideButtons())
        sideButtons->Place();
}

void TKDCustomGridEdit::CommitValue()
{
    m_edit->UpdateRecord();
}

void TKDCustomGridEdit::TakeFocus()
{
    if (!m_edit->isEnabled())
        return;
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
}

void TKDCustomGridEdit::applyReadOnly()
{
    TField *field = m_edit->Field();
    TKDColumn *column = Grid() ? Grid()->GetSelectedKDColumn() : nullptr;
    m_edit->SetReadOnly((field && field->ReadOnly()) || (column && column->ReadOnly()));
}

void TKDCustomGridEdit::DoColEnter()
{
    applyReadOnly();
    TKDCustomGridPanel::DoColEnter();
    if (Grid())
        if (TKDColumn *column = Grid()->GetSelectedKDColumn())
            m_edit->Context()->Assign(*column->Context());
}

void TKDCustomGridEdit::DoRowEnter()
{
    applyReadOnly();
    TKDCustomGridPanel::DoRowEnter();
}

TKDGridEdit::TKDGridEdit(TKDCustomGrid *grid) : TKDCustomGridEdit(grid)
{
    init();
}

void TKDGridEdit::UpdateDataField()
{
    Edit()->setMaxLength(32767);
    TKDCustomGridEdit::UpdateDataField();
}

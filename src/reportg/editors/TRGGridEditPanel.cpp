/*
 * Ties an inner editor, made by the subclass, to the grid's selected field through a field data
 * link. DoColEnter records the field and has the subclass load the editor, and later record
 * changes arrive through dataChange. Row exit, CommitValue and a loss of focus share commitStep,
 * which goes through the link to updateData and the subclass's WriteFieldValue. Before any of this
 * the subclass constructor must have run init, since the other methods use the editor and link it
 * creates without testing them.
 */
#include "TRGGridEditPanel.h"

#include "TRGInputGridLink.h"

#include "kordan/app/kdAppli.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TFieldDataLink.h"
#include "platform/ui/KeyControl.h"

#include <QFocusEvent>

TRGGridEditPanel::TRGGridEditPanel(QWidget *parent) : TKDCustomGridPanel(parent) {}

TRGGridEditPanel::TRGGridEditPanel(TKDCustomGrid *grid) : TKDCustomGridPanel(grid) {}

TRGGridEditPanel::~TRGGridEditPanel()
{
    // The editor is a child widget, deleted by the QWidget base after this body; its last events
    // must not come to a panel already half destroyed.
    if (m_editor)
        m_editor->removeEventFilter(this);
    // The grid outlives its editors only when it frees them itself: no
    // handler of this panel may stay behind on it.
    if (m_holdsRowExit)
        if (TKDCustomGrid *grid = Grid())
            grid->OnRowExit = nullptr;
    // The kind's part is gone already: the link's last calls reach nothing.
    if (m_fieldLink) {
        // The handlers go before the source, since detaching may itself report a change, and
        // dataChange would then call the pure virtual ShowFieldValue.
        m_fieldLink->OnDataChange = nullptr;
        m_fieldLink->OnUpdateData = nullptr;
        m_fieldLink->SetDataSource(nullptr);
    }
}

void TRGGridEditPanel::init()
{
    TRGInputGridLink *link = GridLink();
    // The editor comes before the link: attaching a source below may already run dataChange, which
    // shows its result in the editor.
    m_editor = CreateEdit(link && link->FieldHelpWanted);
    m_editor->setGeometry(rect());
    m_fieldLink = std::make_unique<TFieldDataLink>();
    m_fieldLink->OnDataChange = [this](TFieldDataLink *) { dataChange(); };
    m_fieldLink->OnUpdateData = [this](TFieldDataLink *) { updateData(); };
    m_editor->installEventFilter(this);
    if (!IsInGrid())
        return;
    // Reached through the grid, never by Tab; the arrows and Tab come to
    // the panel's key handling.
    m_editor->setFocusPolicy(Qt::ClickFocus);
    if (KeyControl *keys = EditorKeys())
        keys->OnKeyDown = [this](QObject *sender, Word &key, TShiftState shift) { ComponentKeyDown(sender, key, shift); };
    if (link && link->EditorAssistance)
        SetListHandler(link->EditorAssistance);
    if (TKDCustomGrid *grid = Grid()) {
        m_fieldLink->SetDataSource(grid->DataSource());
        // This gives the link a field before any column is entered. m_currentField is still null
        // then, so dataChange leaves the editor alone until DoColEnter.
        if (TField *field = grid->SelectedField())
            m_fieldLink->SetFieldName(field->FieldName());
    }
}

KeyControl *TRGGridEditPanel::EditorKeys() const
{
    return KeyControl::of(m_editor);
}

TRGInputGridLink *TRGGridEditPanel::GridLink() const
{
    return TRGInputGridLink::of(Grid());
}

TRGGraphicControl *TRGGridEditPanel::ColumnControl() const
{
    TRGInputGridLink *link = GridLink();
    if (!link || !link->ColumnControl || !m_currentField)
        return nullptr;
    return link->ColumnControl(m_currentField->FieldName());
}

bool TRGGridEditPanel::EditTable(TField &Field)
{
    TDataSet *ds = Field.DataSet();
    if (!ds)
        return false;
    ds->Edit();
    // The state is read back after Edit rather than assumed, as callers set the field and post on
    // the strength of this answer.
    return IsEditState(ds->State());
}

void TRGGridEditPanel::UpdateDataSource()
{
    if (TKDCustomGrid *grid = Grid())
        m_fieldLink->SetDataSource(grid->DataSource());
}

void TRGGridEditPanel::UpdateEvents()
{
    TKDCustomGrid *grid = Grid();
    if (!grid)
        return;
    if (KeyControl *keys = EditorKeys())
        keys->OnKeyPress = grid->OnKeyPress;
    holdRowExit();
}

QWidget *TRGGridEditPanel::GetEditorHandle() const
{
    return m_editor;
}

void TRGGridEditPanel::ShowEditor(const QRect &rect)
{
    TKDCustomGridPanel::ShowEditor(rect);
    // The base may leave the panel hidden; the list button is then not touched.
    if (!IsShown())
        return;
    TRGInputGridLink *link = GridLink();
    TRGGraphicControl *control = ColumnControl();
    const bool assisted = link && link->HasEditAssistance && control && link->HasEditAssistance(control);
    // The width must be known before the bounds are set again, because SetEditorBounds takes it
    // off the editor: a panel 100 pixels wide with a 16-pixel button leaves the editor 84.
    m_listButtonWidth = SetListButton(assisted);
    SetEditorBounds(geometry());
}

void TRGGridEditPanel::HideEditor()
{
    TKDCustomGridPanel::HideEditor();
    // The width goes back to 0 with the button, so that the next bounds give the editor the full
    // panel.
    if (m_listButtonWidth > 0)
        m_listButtonWidth = SetListButton(false);
}

bool TRGGridEditPanel::IsGridKey(Word key, TShiftState shift) const
{
    return key == VK_LEFT || key == VK_RIGHT || TKDCustomGridPanel::IsGridKey(key, shift);
}

void TRGGridEditPanel::SetEditorBounds(const QRect &rect)
{
    TKDCustomGridPanel::SetEditorBounds(rect);
    // The editor fills the panel but for its list button.
    m_editor->setGeometry(0, 0, std::max(0, rect.width() - m_listButtonWidth), rect.height());
}

void TRGGridEditPanel::holdRowExit()
{
    TKDCustomGrid *grid = Grid();
    if (!grid)
        return;
    // The handler captures this panel, so it must be off the grid before the panel dies; DoColExit
    // and the destructor clear it, the latter when m_holdsRowExit is set.
    grid->OnRowExit = [this](QObject *) { commitStep(); };
    m_holdsRowExit = true;
}

void TRGGridEditPanel::commitStep()
{
    // The link is marked modified whether or not anything was typed, so that UpdateRecord gets as
    // far as updateData. Finding out whether the value really changed is left to each kind's
    // WriteFieldValue.
    m_fieldLink->Modified();
    m_fieldLink->UpdateRecord();
}

void TRGGridEditPanel::CommitValue()
{
    commitStep();
}

void TRGGridEditPanel::commitHandled()
{
    // This runs inside Qt's event delivery, through which an exception must not travel, so a
    // failed write ends here.
    try {
        commitStep();
    } catch (const std::exception &e) {
        // The action starts as a failure: unless the update-error event changes it, the exception
        // goes to the application's handler.
        TKDErrorAction action = kdeaFail;
        DoUpdateRecordError(this, e, action);
        if (action == kdeaFail && g_Appli)
            g_Appli->HandleException(e);
    }
}

void TRGGridEditPanel::TakeFocus()
{
    if (!CanTakeFocus())
        return;
    m_editor->setFocus(Qt::OtherFocusReason);
    SelectAllText();
    m_editor->repaint();
}

void TRGGridEditPanel::DoColEnter()
{
    TKDCustomGrid *grid = Grid();
    TField *field = grid ? grid->SelectedField() : nullptr;
    // Set before the link is renamed, since that may run dataChange, which compares the selected
    // field with this one.
    m_currentField = field;
    if (field) {
        // The link follows the column entered, so that its changes reach
        // the editor whichever column of this kind it is.
        m_fieldLink->SetFieldName(field->FieldName());
        EnterColumn(*field, grid->GetSelectedKDColumn());
    } else {
        ShowFieldValue(nullptr);
    }
    holdRowExit();
    TKDCustomGridPanel::DoColEnter();
}

void TRGGridEditPanel::DoColExit()
{
    if (TKDCustomGrid *grid = Grid())
        grid->OnRowExit = nullptr;
    m_holdsRowExit = false;
    TKDCustomGridPanel::DoColExit();
}

void TRGGridEditPanel::DoComponentKeyDown(Word &Key, TShiftState Shift)
{
    if (DropsCtrlTab && Key == VK_TAB && Shift.testFlag(ssCtrl)) {
        // A zeroed key counts as handled; with the base call skipped too, the grid does not see
        // the Ctrl+Tab.
        Key = 0;
        return;
    }
    TKDCustomGridPanel::DoComponentKeyDown(Key, Shift);
}

void TRGGridEditPanel::dataChange()
{
    if (!m_fieldLink->Field()) {
        ShowFieldValue(nullptr);
        return;
    }
    TKDCustomGrid *grid = Grid();
    // The panel may still be linked to a column that is no longer the selected one; a record
    // change is then not shown.
    if (grid && m_currentField && grid->SelectedField() == m_currentField)
        ShowFieldValue(m_currentField);
}

void TRGGridEditPanel::updateData()
{
    TKDCustomGrid *grid = Grid();
    // The same test as in dataChange: a commit arriving once the selection has moved to another
    // field writes nothing.
    if (grid && m_currentField && grid->SelectedField() == m_currentField)
        WriteFieldValue(*m_currentField);
}

bool TRGGridEditPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The panel's exit: the value is written before the focus goes on.
    // A window coming over it (a menu, the host's dialog) is no exit.
    if (watched == m_editor && event->type() == QEvent::FocusOut && IsShown()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            commitHandled();
    }
    return TKDCustomGridPanel::eventFilter(watched, event);
}

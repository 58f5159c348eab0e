#include "kdGridPanel.h"

#include "kdGrid.h"
#include "kdGridColumn.h"

#include "platform/data/TDataSet.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TKDCustomGridPanel::TKDCustomGridPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

TKDCustomGridPanel::TKDCustomGridPanel(TKDCustomGrid *grid) : QFrame(grid->viewport()), m_grid(grid), m_inGrid(true)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

TKDCustomGridPanel::~TKDCustomGridPanel() = default;

TKDCustomGrid *TKDCustomGridPanel::Grid() const
{
    return m_grid;
}

void TKDCustomGridPanel::ShowEditor(const QRect &rect)
{
    if (m_shown || !m_grid)
        return;
    m_shown = true;
    const int column = m_grid->SelectedIndex();
    UpdateDataSource();
    UpdateDataField();
    UpdateEvents();
    UpdateFont();
    DoColEnter();
    // An event handler moved to another column: that column's editor shows.
    if (!m_grid || m_grid->SelectedIndex() != column)
        return;
    SetEditorBounds(rect);
    setVisible(true);
    if (FocusAllowed && CanTakeFocus())
        TakeFocus();
}

void TKDCustomGridPanel::HideEditor()
{
    if (!m_shown)
        return;
    DoColExit();
    m_shown = false;
    // The focus goes back to the grid, as when the platform hides a focused
    // control; Qt would hand it to the next widget of the window, out of
    // the grid, and the editor shown next would no longer take it. The
    // window's own focus counts too: a modal dialog over it may be active.
    if (m_grid && isAncestorOf(window()->focusWidget()))
        m_grid->setFocus(Qt::OtherFocusReason);
    setVisible(false);
}

bool TKDCustomGridPanel::DrawCell(QPainter &, const QRect &rect, int, TKDGridRowState, TGridDrawState state,
                                  TKDColumn *column, int)
{
    if (!m_grid || !state.testFlag(gdFocused) || m_grid->ReadOnly() || (column && column->ReadOnly()))
        return false;
    if (m_shown && isVisible())
        SetEditorBounds(rect);
    return m_shown && isVisible();
}

void TKDCustomGridPanel::LinkActiveChanged(bool active)
{
    if (active)
        UpdateDataSource();
}

bool TKDCustomGridPanel::IsGridKey(Word key, TShiftState shift) const
{
    const bool alt = shift.testFlag(ssAlt);
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        // Alt+Up and Alt+Down open a list.
        return !alt;
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_F6:
        return true;
    case VK_RETURN:
        return m_grid && m_grid->Options().testFlag(kdgoEnterLikeTab);
    case VK_HOME:
    case VK_END:
        return shift.testFlag(ssShift) || shift.testFlag(ssCtrl);
    default:
        return false;
    }
}

bool TKDCustomGridPanel::OwnsHandle(const QWidget *w) const
{
    const QWidget *handle = GetEditorHandle();
    return w && (w == handle || handle->isAncestorOf(w));
}

void TKDCustomGridPanel::ComponentKeyDown(QObject *Sender, Word &Key, TShiftState Shift)
{
    DoComponentKeyDown(Key, Shift);
    if (Key == 0 || !IsGridKey(Key, Shift) || !m_grid)
        return;
    if (Key == VK_RETURN && m_grid->Options().testFlag(kdgoEnterLikeTab)) {
        Key = VK_TAB;
        if (auto *control = KeyControl::of(GetEditorHandle()))
            control->DropPendingChar();
    }
    CommitValue();
    DoComponentProcessKey(Key, Shift);
    if (Key == 0)
        return;
    m_grid->EditorKeyDown(Sender, Key, Shift);
    // The grid took the key: the inner control does nothing more with it.
    Key = 0;
}

void TKDCustomGridPanel::SetEditorBounds(const QRect &rect)
{
    if (m_grid)
        setGeometry(rect);
}

void TKDCustomGridPanel::EditorMouseDown(Qt::MouseButton, TShiftState, int, int) {}

void TKDCustomGridPanel::TakeFocus()
{
    GetEditorHandle()->setFocus(Qt::OtherFocusReason);
}

bool TKDCustomGridPanel::CanTakeFocus() const
{
    const QWidget *handle = GetEditorHandle();
    return handle->isEnabled() && handle->isVisibleTo(window()) && window()->isVisible();
}

void TKDCustomGridPanel::DoCellEnter()
{
    if (!m_grid)
        return;
    if (m_grid->OnComponentCellEnter)
        m_grid->OnComponentCellEnter(m_grid, this);
    if (m_grid->AfterComponentClassChange)
        m_grid->AfterComponentClassChange(this, m_grid->CurrentEditor());
    SetEditorBounds(m_grid->CurrentCellRect());
    if (WantsEnterClick() && m_grid->PressedButtons.testFlag(Qt::LeftButton))
        EditorMouseDown(Qt::LeftButton, {}, 0, 0);
    m_grid->PressedButtons = {};
}

void TKDCustomGridPanel::DoColEnter()
{
    if (!m_grid)
        return;
    if (m_grid->ClassChangeMark) {
        if (m_grid->AfterComponentClassChange)
            m_grid->AfterComponentClassChange(this, m_grid->CurrentEditor());
        m_grid->ClassChangeMark = false;
        return;
    }
    if (m_grid->OnComponentColEnter)
        m_grid->OnComponentColEnter(m_grid, this);
    TDataSet *ds = m_grid->DataSet();
    const TBookmark current = ds && ds->Active() ? ds->GetBookmark() : TBookmark();
    if (current == m_grid->LastRowBookmark || m_grid->ReadOnlyExitMark)
        DoCellEnter();
}

void TKDCustomGridPanel::DoColExit()
{
    if (m_grid && m_grid->OnComponentColExit)
        m_grid->OnComponentColExit(m_grid, this);
}

void TKDCustomGridPanel::DoAfterCreate()
{
    if (m_grid)
        m_grid->queueAfterCreate(this);
}

void TKDCustomGridPanel::DoComponentKeyDown(Word &Key, TShiftState Shift)
{
    if (m_grid && m_grid->OnComponentKeyDown)
        m_grid->OnComponentKeyDown(m_grid, Key, Shift, this);
}

void TKDCustomGridPanel::DoComponentProcessKey(Word &Key, TShiftState Shift)
{
    if (m_grid && m_grid->OnComponentProcessKey)
        m_grid->OnComponentProcessKey(m_grid, Key, Shift, this);
}

void TKDCustomGridPanel::DoRowEnter()
{
    if (!m_shown || !m_grid)
        return;
    TDataSet *ds = m_grid->DataSet();
    const TBookmark current = ds && ds->Active() ? ds->GetBookmark() : TBookmark();
    if (!current.isEmpty() && current == m_grid->LastRowBookmark) {
        DoCellEnter();
        return;
    }
    if (m_grid->OnComponentRowEnter)
        m_grid->OnComponentRowEnter(m_grid, this);
    m_grid->LastRowBookmark = current;
    DoCellEnter();
}

void TKDCustomGridPanel::DoUpdateRecordError(QObject *Sender, const std::exception &E, TKDErrorAction &Action)
{
    if (m_grid && m_grid->OnComponentUpdateRecordError)
        m_grid->OnComponentUpdateRecordError(Sender, E, Action, this);
}

void TKDCustomGridPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        RightClickMark = true;
    QFrame::mousePressEvent(event);
}

void TKDCustomGridPanel::wheelEvent(QWheelEvent *event)
{
    // The editor does not scroll: the grid moves.
    if (m_grid)
        QCoreApplication::sendEvent(m_grid->viewport(), event);
}

/*
 * Carries a window from showing to closing, with or without a modal loop, and moves the focus for
 * keys its controls pass up. Close, which closeEvent also calls, gives a modal form mrCancel and
 * so ends the nested event loop that m_loop points to; otherwise it asks CloseQuery, lets DoClose
 * choose an action and carries that out. ShowModal asks the same two questions itself once its
 * loop has ended, and goes on waiting when the answer is no. DialogKey handles Tab and the arrows,
 * and passes other keys down the child tree.
 */
#include "platform/ui/TForm.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/FormAutoScroll.h"
#include "platform/ui/ModalOwnerActivation.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QWindow>

TForm::TForm(QWidget *parent)
    : QWidget(parent, parent ? Qt::WindowFlags() : Qt::Window)
    , KeyControl(this)
{
}

TForm::~TForm()
{
    // Nothing is put back on a form that goes.
    if (m_autoScroll)
        m_autoScroll->Abandon();
}

void TForm::SetAutoScroll(bool value)
{
    if (value == AutoScroll())
        return;
    if (value)
        m_autoScroll = std::make_unique<FormAutoScroll>(this, m_horzScrollBar, m_vertScrollBar);
    else
        m_autoScroll.reset();
}

TForm *TForm::GetParentForm(const QWidget *control)
{
    // A form embedded in another is passed over, as window() climbs to the top-level widget; when
    // that one is no TForm the result is null.
    return control ? qobject_cast<TForm *>(control->window()) : nullptr;
}

void TForm::SetModalResult(TModalResult value)
{
    // Stored before the loop quits, because ShowModal reads it as soon as exec returns. Setting
    // mrNone leaves the loop running.
    m_modalResult = value;
    if (m_loop && value != mrNone)
        m_loop->quit();
}

TModalResult TForm::ShowModal()
{
    // m_loop is tested too: a modal form hidden by a handler is invisible yet still inside its
    // loop, and a second run would overwrite the pointer to it.
    if (isVisible() || m_loop)
        throw EInvalidOperation(QStringLiteral("Impossible de rendre modale une fenêtre visible"));
    // Declared first: the owner is activated again once this form is hidden.
    ModalOwnerActivation ownerActivation;
    // Qt applies a change of modality to a hidden window, so it is set before show and put back
    // after hide.
    setWindowModality(Qt::ApplicationModal);
    m_modalResult = mrNone;
    QEventLoop loop;
    m_loop = &loop;
    TCloseAction action = caHide;
    try {
        const TApplication::ModalLoopScope modalLoop;
        show();
        activateWindow();
        for (;;) {
            // An OnShow handler may have set a result already. A quit sent before exec starts is
            // lost, so entering the loop then would wait for a second one.
            if (m_modalResult == mrNone)
                loop.exec();
            // The application quitting or the window going away ends the loop too.
            if (m_modalResult == mrNone)
                m_modalResult = mrCancel;
            // caNone means the form stays open, whether CloseQuery refused or an OnClose handler
            // changed the action from caHide.
            action = caNone;
            if (CloseQuery()) {
                action = caHide;
                DoClose(action);
            }
            if (action != caNone)
                break;
            // With the old result still in place the next pass would skip exec and ask CloseQuery
            // again at once, without end.
            m_modalResult = mrNone;
        }
    } catch (...) {
        // The loop is a local of this call, so the pointer must be cleared before the exception
        // leaves, or isShownModal would stay true.
        m_loop = nullptr;
        hide();
        setWindowModality(Qt::NonModal);
        throw;
    }
    m_loop = nullptr;
    // Every accepted action hides a modal form, caMinimize included; caFree adds the release,
    // which by default is deferred, so the result can still be read below.
    hide();
    setWindowModality(Qt::NonModal);
    if (action == caFree)
        Release();
    return m_modalResult;
}

void TForm::Close()
{
    if (m_loop) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    switch (action) {
    case caNone:
        break;
    case caHide:
        hide();
        break;
    case caMinimize:
        showMinimized();
        break;
    case caFree:
        Release();
        break;
    }
}

void TForm::SetFormStyle(TFormStyle value)
{
    if (value == m_formStyle)
        return;
    const bool wasOnTop = m_formStyle == fsStayOnTop;
    m_formStyle = value;
    if (isWindow() && wasOnTop != (value == fsStayOnTop))
        setWindowFlagInPlace(Qt::WindowStaysOnTopHint, value == fsStayOnTop);
}

void TForm::SetBorderless(bool value)
{
    setWindowFlagInPlace(Qt::FramelessWindowHint, value);
}

void TForm::setWindowFlagInPlace(Qt::WindowType flag, bool on)
{
    if (windowFlags().testFlag(flag) == on)
        return;
    const Qt::WindowFlags flags = on ? windowFlags() | flag : windowFlags() & ~flag;
    // The window keeps its place and visibility: its native window, when
    // made, is told directly.
    overrideWindowFlags(flags);
    if (QWindow *window = windowHandle())
        window->setFlags(flags);
}

void TForm::Release()
{
    deleteLater();
}

QWidget *TForm::ActiveControl() const
{
    QWidget *focused = focusWidget();
    // focusWidget remembers the child that last took the focus, even while the window is inactive.
    // It can also name the form itself, which counts as no active control.
    return focused != this ? focused : nullptr;
}

void TForm::SetActiveControl(QWidget *control)
{
    if (control && isAncestorOf(control))
        control->setFocus(Qt::OtherFocusReason);
}

bool TForm::SelectNext(QWidget *current, bool goForward, bool checkTabStop, QWidget *within)
{
    QWidget *start = current && isAncestorOf(current) ? current : this;
    QWidget *area = within ? within : this;
    // The focus chain is a ring, so the walk ends on returning to start. With the chain form, A,
    // B, C and B as current, going forward tries C, skips the form, tries A and stops.
    for (QWidget *w = goForward ? start->nextInFocusChain() : start->previousInFocusChain(); w && w != start;
         w = goForward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // The form needs its own test because isAncestorOf is true for the widget itself. A widget
        // with a focus proxy is skipped, as setFocus on it would focus the proxy instead.
        if (w == this || !area->isAncestorOf(w) || w->focusProxy() || !w->isVisible() || !w->isEnabled())
            continue;
        const Qt::FocusPolicy policy = w->focusPolicy();
        if (checkTabStop ? !(policy & Qt::TabFocus) : policy == Qt::NoFocus)
            continue;
        w->setFocus(goForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool TForm::DialogKey(Word Key, TShiftState Shift)
{
    if (!Shift.testFlag(ssAlt)) {
        switch (Key) {
        case VK_TAB:
            if (Shift.testFlag(ssCtrl))
                break;
            SelectNext(ActiveControl(), !Shift.testFlag(ssShift), true);
            // Tab counts as used even when no other control could take the focus.
            return true;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (QWidget *active = ActiveControl()) {
                // Arrows stay within the active control's parent and ignore tab stops, so a
                // control with click focus alone can be reached by them but not by Tab.
                SelectNext(active, Key == VK_RIGHT || Key == VK_DOWN, false, active->parentWidget());
                return true;
            }
            return false;
        default:
            break;
        }
    }
    return BroadcastDialogKey(this, Key, Shift);
}

bool TForm::BroadcastDialogKey(QWidget *parent, Word Key, TShiftState Shift)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        KeyControl *control = KeyControl::of(widget);
        if (control && !qobject_cast<TForm *>(widget) && control->DialogKey(Key, Shift))
            return true;
        if (BroadcastDialogKey(widget, Key, Shift))
            return true;
    }
    return false;
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction &Action)
{
    if (OnClose)
        OnClose(this, Action);
}

void TForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TForm::Activate()
{
    if (OnActivate)
        OnActivate(this);
}

void TForm::Deactivate()
{
    if (OnDeactivate)
        OnDeactivate(this);
}

void TForm::WndProc(TMessage &Message)
{
    Q_UNUSED(Message);
}

bool TForm::event(QEvent *event)
{
    // Only these two: after others (a deferred delete) the form may be gone.
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::WindowDeactivate)
        return QWidget::event(event);
    const bool handled = QWidget::event(event);
    // QWidget passes activation events on to its child widgets, so a form placed inside another
    // receives them too and must not fire its handlers.
    if (isWindow()) {
        if (type == QEvent::WindowActivate)
            Activate();
        else
            Deactivate();
    }
    return handled;
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored, and do not count as showing the form.
    if (event->spontaneous())
        return;
    // Runs before the placement test, so a handler that moves the form sets WA_Moved and its
    // position is kept.
    DoShow();
    // A dialog nobody placed opens over its owner, not where the window
    // system would put it (the screen's corner when no window manager runs).
    if (isWindow() && windowType() == Qt::Dialog && !testAttribute(Qt::WA_Moved))
        WindowPlacement::CenterOnOwner(this);
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        DoHide();
}

void TForm::closeEvent(QCloseEvent *event)
{
    // The form decides through Close, which hides or frees it.
    event->ignore();
    Close();
}

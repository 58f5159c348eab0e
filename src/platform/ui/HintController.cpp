/*
 * Shows hints through one event filter on the application, which answers tool-tip requests with a
 * single hint window kept from one hint to the next. The settings live in pendingHints and are
 * copied to the filter by SetShowHint(), which creates it when hints go on and a QApplication
 * exists; an earlier call only records the value. Within the filter, cancel() ends the current
 * hint and keeps the window, while drop() also frees it, and the next hint builds another.
 */
#include "HintController.h"

#include "THintWindow.h"
#include "TTimer.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QScreen>

namespace {

class TApplicationHintFilter : public QObject
{
public:
    explicit TApplicationHintFilter(QObject *parent) : QObject(parent)
    {
        // The window must go while the application still exists.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { drop(); });
    }

    HintController::THintWindowClass windowClass;
    bool showHint = false;
    int hidePause = 2500;
    std::unique_ptr<THintWindow> window;

    void cancel()
    {
        // Disabled, not freed: the timer's own callback calls cancel(), and freeing it there would
        // destroy the callback while it runs.
        if (m_hideTimer)
            m_hideTimer->SetEnabled(false);
        m_hinted = nullptr;
        if (window)
            window->hide();
    }

    void drop()
    {
        cancel();
        window.reset();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ToolTip:
            // Returning true keeps Qt from showing its own tool tip. With hints off or no tool tip
            // on the widget, the request goes on as usual.
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && showHint && !widget->toolTip().isEmpty()) {
                showFor(widget, static_cast<QHelpEvent *>(event)->globalPos());
                return true;
            }
            break;
        case QEvent::Leave:
            if (watched == m_hinted)
                cancel();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // The event still reaches its target. The filter may see one key or click several
            // times, for several receivers; after the first, m_hinted is null and nothing is left
            // to do.
            if (m_hinted)
                cancel();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void showFor(QWidget *widget, const QPoint &globalPos)
    {
        const QString hint = GetShortHint(widget->toolTip());
        // A tool tip that is not empty may still have no short hint. The hint of the previous
        // widget is then taken away, and the request still counts as handled.
        if (hint.isEmpty()) {
            cancel();
            return;
        }
        if (!window)
            window = windowClass ? windowClass() : std::make_unique<THintWindow>();
        const QScreen *screen = widget->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        QRect rect = window->CalcHintRect(area.width(), hint);
        // Under the mouse pointer, kept on the screen.
        rect.moveTopLeft(globalPos + QPoint(0, 20));
        if (rect.right() > area.right())
            rect.moveRight(area.right());
        // Flipped above the pointer, as a window held at the bottom edge could lie under it. With
        // the pointer at y = 750, an area ending at 767 and a hint 30 high, the hint would end at
        // 799, so its bottom goes to 748.
        if (rect.bottom() > area.bottom())
            rect.moveBottom(globalPos.y() - 2);
        m_hinted = widget;
        window->ActivateHint(rect, hint);
        // Made for each hint, on the clock of the moment.
        m_hideTimer = std::make_unique<TTimer>();
        // As the previous timer is gone, its remaining time cannot cut this hint short.
        m_hideTimer->SetInterval(hidePause);
        m_hideTimer->SetOnTimer([this] { cancel(); });
    }

    std::unique_ptr<TTimer> m_hideTimer;
    QPointer<QWidget> m_hinted;
};

TApplicationHintFilter *applicationHintFilter(bool create)
{
    // The application owns the filter, so this pointer turns null when the application goes, and a
    // later application gets a filter of its own.
    static QPointer<TApplicationHintFilter> instance;
    if (!instance && create && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        instance = new TApplicationHintFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(instance);
    }
    return instance;
}

// Settings kept while no application exists yet.
struct PendingHintSettings
{
    HintController::THintWindowClass windowClass;
    bool showHint = false;
    int hidePause = 2500;
} pendingHints;

} // namespace

void HintController::SetHintWindowClass(THintWindowClass windowClass)
{
    pendingHints.windowClass = windowClass;
    if (TApplicationHintFilter *f = applicationHintFilter(false)) {
        f->drop();
        f->windowClass = std::move(windowClass);
    }
}

bool HintController::ShowHint()
{
    return pendingHints.showHint;
}

void HintController::SetShowHint(bool value)
{
    pendingHints.showHint = value;
    TApplicationHintFilter *f = applicationHintFilter(value);
    // No filter exists when hints are switched off before they were ever on, or when there is no
    // QApplication.
    if (!f)
        return;
    f->windowClass = pendingHints.windowClass;
    f->hidePause = pendingHints.hidePause;
    f->showHint = value;
    if (!value)
        f->drop();
}

int HintController::HintHidePause()
{
    return pendingHints.hidePause;
}

void HintController::SetHintHidePause(int milliseconds)
{
    pendingHints.hidePause = milliseconds;
    if (TApplicationHintFilter *f = applicationHintFilter(false))
        f->hidePause = milliseconds;
}

THintWindow *HintController::HintWindow()
{
    TApplicationHintFilter *f = applicationHintFilter(false);
    // The filter keeps ownership: the pointer is valid only until the window is dropped, by a new
    // class, by switching hints off, by ReleaseHintWindow() or when the application quits.
    return f ? f->window.get() : nullptr;
}

void HintController::ReleaseHintWindow()
{
    if (TApplicationHintFilter *f = applicationHintFilter(false))
        f->drop();
}

void HintController::CancelHint()
{
    if (TApplicationHintFilter *f = applicationHintFilter(false))
        f->cancel();
}

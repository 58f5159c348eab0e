/*
 * Works out where a window goes from its owner and its screen. Both public methods take the owner
 * and the screen from the same two helpers, so they agree on which screen counts. Centring then
 * clamps to the work area, and maximising sets that area as the normal bounds first.
 */
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QWidget *ownerOf(const QWidget *window)
{
    if (const QWidget *parent = window->parentWidget())
        return parent->window();
    const QWidget *active = QApplication::activeWindow();
    // The window itself or a hidden active window is no owner; null makes the caller fall back to
    // the work area.
    return active && active != window && active->isVisible() ? active : nullptr;
}

QScreen *screenOf(const QWidget *window, const QWidget *owner)
{
    if (owner && owner->screen())
        return owner->screen();
    if (window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

void WindowPlacement::CenterOnOwner(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QWidget *owner = ownerOf(window);
    QScreen *screen = screenOf(window, owner);
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect around = owner ? owner->geometry() : area;
    if (around.isEmpty())
        return;
    QRect bounds(QPoint(), window->size());
    bounds.moveCenter(around.center());
    if (!area.isEmpty()) {
        // The title bar stays reachable: the top-left corner wins over the rest.
        bounds.moveRight(qMin(bounds.right(), area.right()));
        bounds.moveBottom(qMin(bounds.bottom(), area.bottom()));
        // Left and top come last so that they win: a 2000-wide window on an area 0 to 1919 gets
        // left -80 from the right clamp, then 0 here.
        bounds.moveLeft(qMax(bounds.left(), area.left()));
        bounds.moveTop(qMax(bounds.top(), area.top()));
    }
    window->move(bounds.topLeft());
}

void WindowPlacement::ShowMaximized(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = screenOf(window, ownerOf(window));
    if (screen)
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

#include "kdEditPopupPlacement.h"

#include <QScreen>
#include <QWidget>

namespace {

// Distance kept from the screen's bottom, in pixels.
constexpr int BottomMargin = 25;

} // namespace

QPoint kdPopupPosition(const QRect &editOnScreen, const QSize &popup, const QRect &screen)
{
    QPoint at(editOnScreen.left(), editOnScreen.bottom() + 1);
    if (at.y() + popup.height() > screen.bottom() + 1 - BottomMargin)
        at.setY(editOnScreen.top() - popup.height());
    if (at.x() + popup.width() > screen.right() + 1)
        at.setX(editOnScreen.right() + 1 - popup.width());
    return at;
}

QPoint kdPopupPositionFor(const QWidget *edit, const QSize &popup)
{
    const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    const QScreen *screen = edit->screen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    return kdPopupPosition(onScreen, popup, area);
}

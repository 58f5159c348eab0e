#include "platform/ui/HostWindow.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {
const char *const kHostWindowProperty = "quenorHostWindow";
}

std::uintptr_t PlaceInHostWindow(QWidget *control, std::uintptr_t parentWnd)
{
    control->setProperty(kHostWindowProperty, QVariant::fromValue<quintptr>(parentWnd));
    const std::uintptr_t wnd = std::uintptr_t(control->winId());
    if (parentWnd != 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The wrapper of the host's window is freed with the control.
        QWindow *host = QWindow::fromWinId(WId(parentWnd));
        if (host) {
            static_cast<QObject *>(host)->setParent(control);
            control->windowHandle()->setParent(host);
        }
    }
    return wnd;
}

std::uintptr_t HostWindowOf(const QWidget *control)
{
    return std::uintptr_t(control->property(kHostWindowProperty).value<quintptr>());
}

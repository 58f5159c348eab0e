#include "platform/ui/HostWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

const char *const kHostWindowProperty = "quenorHostWindow";

// Holds the wrapper of the host's window for the control placed in it. The
// control's window is a child of the wrapper (QWindow parents are QObject
// parents), so the wrapper must not be the control's child: the control
// would free its own window through it. The link is the control's child
// instead; freed with the control (or on its own), it first takes the
// control's window out of the wrapper, then frees the wrapper.
class HostWindowLink : public QObject
{
public:
    HostWindowLink(QWidget *control, QWindow *host) : QObject(control), m_control(control), m_host(host)
    {
        setObjectName(QLatin1String(kName));
    }
    static constexpr const char *kName = "quenorHostWindowLink";
    ~HostWindowLink() override
    {
        QWindow *own = m_control ? m_control->windowHandle() : nullptr;
        if (own && own->parent() == m_host)
            own->setParent(nullptr);
        // A foreign window's wrapper leaves the host's window itself alone.
        delete m_host.data();
    }

private:
    QPointer<QWidget> m_control;
    QPointer<QWindow> m_host;
};

HostWindowLink *linkOf(const QWidget *control)
{
    return dynamic_cast<HostWindowLink *>(
        control->findChild<QObject *>(QLatin1String(HostWindowLink::kName), Qt::FindDirectChildrenOnly));
}

// Waits until the X server has done what was asked of it so far: the host,
// another client, may act on its windows the moment the call returns.
void syncWithXServer()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

std::uintptr_t PlaceInHostWindow(QWidget *control, std::uintptr_t parentWnd)
{
    delete linkOf(control);
    control->setProperty(kHostWindowProperty, QVariant::fromValue<quintptr>(parentWnd));
    const std::uintptr_t wnd = std::uintptr_t(control->winId());
    if (parentWnd != 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QWindow *host = QWindow::fromWinId(WId(parentWnd))) {
            new HostWindowLink(control, host);
            control->windowHandle()->setParent(host);
        }
    }
    return wnd;
}

std::uintptr_t HostWindowOf(const QWidget *control)
{
    return std::uintptr_t(control->property(kHostWindowProperty).value<quintptr>());
}

void TakeOutOfHostWindow(QWidget *control)
{
    HostWindowLink *link = linkOf(control);
    if (!link)
        return;
    // Hidden first: out of the host's window, a shown window would appear on
    // its own.
    control->hide();
    delete link;
    syncWithXServer();
}

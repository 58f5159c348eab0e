#include "kdLook.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

bool g_look9x = false;

} // namespace

bool kdLook9x()
{
    return g_look9x;
}

void kdSetLook9x(bool look9x)
{
    g_look9x = look9x;
}

int kdScreenColorDepth()
{
    const QScreen *screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->depth() : 24;
}

/*
 * Checks that, away from X11, placing a control in a host window leaves it a top-level window and
 * only records the host's handle.
 */
#include "platform/ui/HostWindow.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(HostWindow, WithoutX11TheControlStaysTopLevelAndKeepsTheHostWindow)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "X11 parents the control in the host's window";
    QLineEdit control;
    EXPECT_EQ(HostWindowOf(&control), 0u);
    const std::uintptr_t wnd = PlaceInHostWindow(&control, 0x4242);
    EXPECT_NE(wnd, 0u);
    // The call returns the control's own window id; the host's comes from HostWindowOf.
    EXPECT_EQ(wnd, std::uintptr_t(control.winId()));
    EXPECT_TRUE(control.isWindow());
    EXPECT_EQ(control.windowHandle()->parent(), nullptr);
    EXPECT_EQ(HostWindowOf(&control), 0x4242u);
}

} // namespace

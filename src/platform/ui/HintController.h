#pragma once
// The application's hints: while they are on, a tool-tip request over a
// widget with a tool tip shows its short hint in a window of the
// application's hint window class, in place of Qt's own tool tip, until the
// mouse leaves, a key or button is pressed, or the hide pause runs out.
#include <functional>
#include <memory>

class THintWindow;

class HintController
{
public:
    using THintWindowClass = std::function<std::unique_ptr<THintWindow>()>;

    // The class made for the next hint; empty for THintWindow. The window
    // showing now is dropped, so that the next hint uses the new class.
    static void SetHintWindowClass(THintWindowClass windowClass);
    static bool ShowHint();
    // Switching hints on installs the filter on the application (a
    // QApplication; without one nothing happens); off hides and drops the
    // hint window, so that switching off and on rebuilds it.
    static void SetShowHint(bool value);
    // In milliseconds; the platform's default is 2500.
    static int HintHidePause();
    static void SetHintHidePause(int milliseconds);

    // The hint window made for the last hint, nullptr when none is kept.
    static THintWindow *HintWindow();
    // Hides the hint showing now.
    static void CancelHint();
    // Frees the hint window; the application calls it before it goes.
    static void ReleaseHintWindow();
};

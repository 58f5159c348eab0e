#pragma once
// Where a window appears when no window manager places it: a dialog over
// the middle of its owner, a maximised window over the whole work area of
// its screen. With a window manager the same requests hold, so a window
// stands in the same place with or without one.
class QWidget;

class WindowPlacement
{
public:
    // Moves the window so that its centre is its owner's: the window its
    // parent stands on, else the application's active window, else its
    // screen's work area. It is kept inside that screen's work area.
    static void CenterOnOwner(QWidget *window);
    // Shows the window maximised, its normal bounds first set to the work
    // area of the screen it stands on.
    static void ShowMaximized(QWidget *window);
};

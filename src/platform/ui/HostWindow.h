#pragma once
// A native control placed in a window of the managed host.
#include <cstdint>

class QWidget;

// Under X11 the host's window parents the control's window; elsewhere the
// control stays a top-level window and the host's window is kept with it.
// Answers the control's window (made when it has none). A control placed
// again leaves the former host window first.
std::uintptr_t PlaceInHostWindow(QWidget *control, std::uintptr_t parentWnd);
// The host window a control was given, 0 when none.
std::uintptr_t HostWindowOf(const QWidget *control);
// Hides the control and takes its window out of the host's (back to no
// parent window), while the host's window still exists: once the host is
// told its window may go, nothing of ours is left inside it. Freeing a
// control does the same, for a control freed while still placed.
void TakeOutOfHostWindow(QWidget *control);

#pragma once
// A native control placed in a window of the managed host.
#include <cstdint>

class QWidget;

// Under X11 the host's window parents the control's window; elsewhere the
// control stays a top-level window and the host's window is kept with it.
// Answers the control's window (made when it has none).
std::uintptr_t PlaceInHostWindow(QWidget *control, std::uintptr_t parentWnd);
// The host window a control was given, 0 when none.
std::uintptr_t HostWindowOf(const QWidget *control);

#pragma once
// What the user-interface layer gives up inside a managed host. The bridge
// sets these through its exports; they keep their values until the process
// ends. In a program run all stay at their defaults. Only
// controlsInDllInterop changes what this layer does (ActionRouting); the
// other three switch off Windows mechanisms this layer does not have, so
// they are kept and answered, and read by nothing: hints are Qt events that
// whichever loop runs delivers (no message hook, no tracking thread), the
// hosted idle processing never waits for a message, and the data controls
// paint in their own widgets (no hidden paint window).
#include <cstdint>

namespace HostedModeSwitches {

// The platform's hint hooks are not wanted (default false).
bool inDllInterop();
void setInDllInterop(bool value);
// Idle processing ends without waiting for the next message: the host's own
// loop waits (default false); set around the hosted idle processing.
bool inIdleFromInterop();
void setInIdleFromInterop(bool value);
// Action update and execute requests go to the active form, then the main
// form, instead of the application (default false).
bool controlsInDllInterop();
void setControlsInDllInterop(bool value);
// The host's window meant as parent of the data controls' paint windows
// (default 0: none).
std::uintptr_t applicationHandleInDBCtrls();
void setApplicationHandleInDBCtrls(std::uintptr_t handle);

} // namespace HostedModeSwitches

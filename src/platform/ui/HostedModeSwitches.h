#pragma once
// What the user-interface layer gives up inside a managed host. The bridge
// sets these through its exports; they keep their values until the process
// ends. In a program run all stay at their defaults.
#include <cstdint>

namespace HostedModeSwitches {

// Hint tracking is not installed (default false).
bool inDllInterop();
void setInDllInterop(bool value);
// Idle processing ends without waiting for the next message: the host's own
// loop waits (default false).
bool inIdleFromInterop();
void setInIdleFromInterop(bool value);
// Action update and execute requests go to the active form, then the main
// form, instead of the application (default false).
bool controlsInDllInterop();
void setControlsInDllInterop(bool value);
// The host's window for the data controls' paint windows (default 0: none).
std::uintptr_t applicationHandleInDBCtrls();
void setApplicationHandleInDBCtrls(std::uintptr_t handle);

} // namespace HostedModeSwitches

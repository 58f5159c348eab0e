#pragma once
// The library's four switch exports, found by name among its own exports
// when it is loaded, as a host would find them. One not found is not
// called.
#include <cstdint>

enum class TSwitchRoutine { InDllInterop, InIdleFromInterop, ControlsInDllInterop, SetApplicationHandleInDBCtrls };

void ResolveSwitchRoutines();
// Calls the routine with value when it was found.
void CallSwitchRoutine(TSwitchRoutine routine, std::uintptr_t value);

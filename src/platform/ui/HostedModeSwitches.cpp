/*
 * Holds four process-wide values behind getter and setter pairs. The variables sit in an unnamed
 * namespace, so other code reaches them through these functions alone. A setter overwrites without
 * remembering: whoever sets a switch for one stretch of work must restore it afterwards.
 */
#include "HostedModeSwitches.h"

namespace {
bool g_inDllInterop = false;
bool g_inIdleFromInterop = false;
bool g_controlsInDllInterop = false;
std::uintptr_t g_applicationHandleInDBCtrls = 0;
} // namespace

namespace HostedModeSwitches {

bool inDllInterop()
{
    return g_inDllInterop;
}

void setInDllInterop(bool value)
{
    g_inDllInterop = value;
}

bool inIdleFromInterop()
{
    return g_inIdleFromInterop;
}

void setInIdleFromInterop(bool value)
{
    g_inIdleFromInterop = value;
}

bool controlsInDllInterop()
{
    return g_controlsInDllInterop;
}

void setControlsInDllInterop(bool value)
{
    g_controlsInDllInterop = value;
}

std::uintptr_t applicationHandleInDBCtrls()
{
    return g_applicationHandleInDBCtrls;
}

void setApplicationHandleInDBCtrls(std::uintptr_t handle)
{
    g_applicationHandleInDBCtrls = handle;
}

} // namespace HostedModeSwitches

#include "kdSwitchRoutines.h"

#include "quenor_interop.h"

#include <dlfcn.h>

namespace {

using TBoolSwitch = std::int32_t (*)(std::int32_t);
using THandleSwitch = std::uintptr_t (*)(std::uintptr_t);

TBoolSwitch g_inDllInterop = nullptr;
TBoolSwitch g_inIdleFromInterop = nullptr;
TBoolSwitch g_controlsInDllInterop = nullptr;
THandleSwitch g_setApplicationHandleInDBCtrls = nullptr;

template <class F>
F lookUp(void *module, const char *name)
{
    return reinterpret_cast<F>(dlsym(module, name));
}

} // namespace

void ResolveSwitchRoutines()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&ResolveSwitchRoutines), &info) || !info.dli_fname)
        return;
    // Our own module, already loaded: this only takes a reference to it.
    void *module = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return;
    g_inDllInterop = lookUp<TBoolSwitch>(module, "InDllInterop");
    g_inIdleFromInterop = lookUp<TBoolSwitch>(module, "InIdleFromInterop");
    g_controlsInDllInterop = lookUp<TBoolSwitch>(module, "ControlsInDllInterop");
    g_setApplicationHandleInDBCtrls = lookUp<THandleSwitch>(module, "SetApplicationHandleInDBCtrls");
    dlclose(module);
}

void CallSwitchRoutine(TSwitchRoutine routine, std::uintptr_t value)
{
    switch (routine) {
    case TSwitchRoutine::InDllInterop:
        if (g_inDllInterop)
            g_inDllInterop(std::int32_t(value));
        break;
    case TSwitchRoutine::InIdleFromInterop:
        if (g_inIdleFromInterop)
            g_inIdleFromInterop(std::int32_t(value));
        break;
    case TSwitchRoutine::ControlsInDllInterop:
        if (g_controlsInDllInterop)
            g_controlsInDllInterop(std::int32_t(value));
        break;
    case TSwitchRoutine::SetApplicationHandleInDBCtrls:
        if (g_setApplicationHandleInDBCtrls)
            g_setApplicationHandleInDBCtrls(value);
        break;
    }
}

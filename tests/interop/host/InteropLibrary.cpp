/*
 * Loads the bridge library and binds its exports to function pointers by name, gathering failures
 * in error instead of throwing. A caller checks error before using a pointer, since a failed load
 * leaves them all null.
 */
#include "InteropLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

template <class F>
void find(void *module, const char *name, F &function, std::string &error)
{
    // F is deduced from the member passed in, so the cast takes the signature declared in the
    // header. A missing name doesn't stop the search: two absent exports give "missing A; missing
    // B; ".
    function = reinterpret_cast<F>(dlsym(module, name));
    if (!function)
        error += std::string("missing ") + name + "; ";
}

} // namespace

InteropLibrary::InteropLibrary(const char *path)
{
    // RTLD_NOW makes an unresolved symbol fail here, with a dlerror text, rather than at a later
    // call.
    m_module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!m_module) {
        error = dlerror();
        return;
    }
    find(m_module, "InitializeLibrary", InitializeLibrary, error);
    find(m_module, "FinalizeLibrary", FinalizeLibrary, error);
    find(m_module, "CreateNativeObject", CreateNativeObject, error);
    find(m_module, "FreeNativeObject", FreeNativeObject, error);
    find(m_module, "GetHwndOfNativeControl", GetHwndOfNativeControl, error);
    find(m_module, "ManagedWorldToNativeObject", ManagedWorldToNativeObject, error);
    find(m_module, "Win32MsgManagedWorldToNativeObject", Win32MsgManagedWorldToNativeObject, error);
    find(m_module, "GetLastException", GetLastException, error);
    find(m_module, "InDllInterop", InDllInterop, error);
    find(m_module, "InIdleFromInterop", InIdleFromInterop, error);
    find(m_module, "ControlsInDllInterop", ControlsInDllInterop, error);
    find(m_module, "SetApplicationHandleInDBCtrls", SetApplicationHandleInDBCtrls, error);
}

InteropLibrary::~InteropLibrary()
{
    // Left loaded: Qt, once started inside it, cannot be unloaded; the
    // process ends with the test.
}

std::string InteropLibrary::lastException() const
{
    char *xml = nullptr;
    if (GetLastException(&xml) != QUENOR_S_OK)
        return "<failed>";
    std::string text = xml ? xml : "<null>";
    // The text is copied above, before its block is released; std::free accepts the null case too.
    std::free(xml);
    return text;
}

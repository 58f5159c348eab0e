#pragma once
// The bridge as a host sees it: the library loaded with dlopen and its
// twelve functions found by name. Each test runs in a process of its own, so
// every test starts from a freshly loaded library. By default the product's
// library; the form cases load the test application built on the same
// exports.
#include "quenor_interop.h"

#include <string>

struct InteropLibrary
{
    explicit InteropLibrary(const char *path = QUENOR_INTEROP_LIBRARY);
    ~InteropLibrary();
    InteropLibrary(const InteropLibrary &) = delete;
    InteropLibrary &operator=(const InteropLibrary &) = delete;

    // Empty when loaded and every name was found.
    std::string error;

    int32_t (*InitializeLibrary)(void) = nullptr;
    int32_t (*FinalizeLibrary)(void) = nullptr;
    int32_t (*CreateNativeObject)(const char *, int32_t, QuenorManagedCallback, int32_t *, int32_t *) = nullptr;
    int32_t (*FreeNativeObject)(int32_t) = nullptr;
    int32_t (*GetHwndOfNativeControl)(int32_t, uintptr_t, uintptr_t *) = nullptr;
    int32_t (*ManagedWorldToNativeObject)(int32_t, const char *, const char *, const char *, char **,
                                          char **) = nullptr;
    int32_t (*Win32MsgManagedWorldToNativeObject)(int32_t, uintptr_t, uint32_t, int32_t, int32_t,
                                                  int32_t *) = nullptr;
    int32_t (*GetLastException)(char **) = nullptr;
    int32_t (*InDllInterop)(int32_t) = nullptr;
    int32_t (*InIdleFromInterop)(int32_t) = nullptr;
    int32_t (*ControlsInDllInterop)(int32_t) = nullptr;
    uintptr_t (*SetApplicationHandleInDBCtrls)(uintptr_t) = nullptr;

    // GetLastException's text, its block freed; "<failed>" when the call
    // itself failed.
    std::string lastException() const;

private:
    void *m_module = nullptr;
};

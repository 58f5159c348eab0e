#include "kdHostedMode.h"

namespace {

bool g_errorBoxShown = false;

TInteropClassLookup &classLookup()
{
    static TInteropClassLookup lookup;
    return lookup;
}

} // namespace

bool TNativeFormManager::Exists()
{
    return false;
}

bool TNativeFormManager::ForceCloseQuery()
{
    return false;
}

bool IsLibraryInitialized()
{
    return false;
}

void SetNativeErrorBoxShown(bool shown)
{
    g_errorBoxShown = shown;
}

bool NativeErrorBoxShown()
{
    return g_errorBoxShown;
}

void SetInteropClassLookup(TInteropClassLookup lookup)
{
    classLookup() = std::move(lookup);
}

const QMetaObject *GetInteropClass(const QString &className)
{
    const TInteropClassLookup &lookup = classLookup();
    return lookup ? lookup(className) : nullptr;
}

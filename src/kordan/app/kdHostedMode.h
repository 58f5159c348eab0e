#pragma once
// The managed-host bridge as the framework asks it. The bridge library sits
// above the framework, so the framework only asks these questions; in this
// program no host ever loads the module and every guard answers stand-alone.
#include <QString>

#include <functional>

class QMetaObject;

namespace TNativeFormManager {
// True only inside a managed host (never in this program).
bool Exists();
// Always False: nothing sets the bridge's force-close flag.
bool ForceCloseQuery();
} // namespace TNativeFormManager

// True once a managed host called the library's initialisation (never here).
bool IsLibraryInitialized();

// Records that the native error form was shown for the last exception.
void SetNativeErrorBoxShown(bool shown);
bool NativeErrorBoxShown();

// The registered persistent class of that name, nullptr when none. The class
// registry installs its look-up here when it starts.
using TInteropClassLookup = std::function<const QMetaObject *(const QString &className)>;
void SetInteropClassLookup(TInteropClassLookup lookup);
const QMetaObject *GetInteropClass(const QString &className);

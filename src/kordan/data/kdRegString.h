#pragma once
// Registry text values as the database engine's start reads and writes them.
#include "platform/rtl/Registry.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The platform's registry object with its raw read in reach.
class TMyRegistry : public TRegistry
{
public:
    // The value's bytes (text in CP1252 with its terminating zero). Raises
    // ERegistryException "Echec de l'obtention des données pour '%s'" when
    // they do not fit in bufferSize bytes, as the system's read does.
    QByteArray ReadRaw(const QString &name, int bufferSize) const;
};

// Sleeps for the given milliseconds; replaced in tests.
using TKDRegPause = std::function<void(int milliseconds)>;

// The text of root\key\name: empty when the key or value does not exist or
// is of size 0. Reads at most 1024 bytes (a read that fails is tried once
// more after 20 ms, and raises the second time); the last byte (the
// terminating zero) is dropped and every other zero removed.
QString kdReadRegString(HKEY root, const QString &key, const QString &name, const TKDRegPause &pause = {});

// Sets root\key\name to value. First deletes name from the current user's
// shadow copy of the key ("Software\Classes\VirtualStore\", "MACHINE\" for
// HKEY_LOCAL_MACHINE, then key) when that key exists; then opens the key
// for writing (creating it when canCreate) and writes value only when it
// differs from the value there. A key that cannot be opened for writing is
// left alone.
void kdWriteRegString(HKEY root, const QString &key, const QString &name, bool canCreate, const QString &value);

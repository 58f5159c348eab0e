#pragma once
// The folder a benchmark writes its tables in: a temporary one removed at
// the end, or the one the environment variable named by variable gives,
// which keeps them between runs (profiling a read without writing the
// table first).
#include <QDir>
#include <QTemporaryDir>

namespace bench {

inline QDir keptFolder(const char *variable)
{
    static QTemporaryDir dir;
    const QString kept = qEnvironmentVariable(variable);
    return QDir(kept.isEmpty() ? dir.path() : kept);
}

} // namespace bench

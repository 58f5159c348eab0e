/*
 * Prepends each new folder to one static list: registering A, then B, then A again gives B, A.
 */
#include "ResourceModules.h"

namespace {
QStringList &modules()
{
    static QStringList list;
    return list;
}
} // namespace

void RegisterModule(const QString &folder)
{
    if (!modules().contains(folder))
        modules().prepend(folder);
}

void UnregisterModule(const QString &folder)
{
    modules().removeAll(folder);
}

QStringList RegisteredModules()
{
    return modules();
}

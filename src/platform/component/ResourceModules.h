#pragma once
// The platform's list of registered modules, for what their resources are:
// a module is a folder of resource files, a Qt resource folder (":/...") or
// one on disk. The module registered last comes first, as class resources
// are looked for in the newest module first. Main thread only.
#include <QString>
#include <QStringList>

// A folder already registered keeps its place.
void RegisterModule(const QString &folder);
void UnregisterModule(const QString &folder);
QStringList RegisteredModules();

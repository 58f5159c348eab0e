#pragma once
// The classes a report stream may hold: the reader's whitelist. Registered
// at start-up, in the list's order, and unregistered at shutdown. Classes
// not built yet (charts, word processing, grid editors) are listed by name
// and join the registry as they come.
#include <QStringList>

class TClass;

// The 47 names, in registration order.
const QStringList &rgRunClassNames();
// The class of a listed name; null for a class not built yet or a name not
// listed.
const TClass *rgRunClass(const QString &name);
// Registers every listed class that is built; harmless when called again.
void RegisterRunClasses();
void UnRegisterRunClasses();

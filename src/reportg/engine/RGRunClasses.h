#pragma once
// The classes a report stream may hold: the reader's whitelist. Registered
// at start-up, in the list's order, and unregistered at shutdown. Classes
// not built yet (charts, word processing) are listed by name and join the
// registry as they come. The input grid's cell editors are listed too, but
// join the grid's cell-editor classes (ComponentClassName), not the stream
// reader's.
#include <QStringList>

class TClass;

// The 47 names, in registration order.
const QStringList &rgRunClassNames();
// The class of a listed name; null for a class not built yet or a name not
// listed.
const TClass *rgRunClass(const QString &name);
// A stream class or a cell editor that exists.
bool rgIsRunClassBuilt(const QString &name);
// Registers every listed class that is built; harmless when called again.
void RegisterRunClasses();
void UnRegisterRunClasses();

#pragma once
// The classes a report stream may hold: the reader's whitelist. Registered
// at start-up, in the list's order, and unregistered at shutdown. The input
// grid's six cell editors are listed too, but join the grid's cell-editor
// classes (ComponentClassName), not the stream reader's.
#include <QStringList>

class TClass;

// The 47 names, in registration order.
const QStringList &rgRunClassNames();
// The stream class of a listed name; null for a cell editor or a name not
// listed.
const TClass *rgRunClass(const QString &name);
// A listed stream class or cell editor.
bool rgIsRunClassBuilt(const QString &name);
// Registers every listed class; harmless when called again.
void RegisterRunClasses();
void UnRegisterRunClasses();

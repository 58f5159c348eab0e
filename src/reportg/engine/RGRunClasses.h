#pragma once
// The classes a report stream may hold: the reader's whitelist. Registered
// at start-up, in the list's order, and unregistered at shutdown. The input
// grid's six cell editors are listed too, but join the grid's cell-editor
// classes (ComponentClassName), not the stream reader's: they are widgets,
// which the engine does not build, so services/ hands it their registration
// (below) and the run registers them with its classes.
#include <QStringList>

#include <functional>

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

// The registration of the grid's cell editors, by class name. Without it
// (the default) the listed cell editors are neither built nor registered.
struct RGGridCellEditorClasses
{
    // The name is a cell editor built.
    std::function<bool(const QString &)> isBuilt;
    std::function<void(const QString &)> registerClass;
    std::function<void(const QString &)> unregisterClass;
};

// Replaces the registration; an empty one removes it.
void rgSetGridCellEditorClasses(RGGridCellEditorClasses classes);

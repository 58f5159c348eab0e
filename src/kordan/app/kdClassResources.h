#pragma once
// Class resources: the component stream of a class, kept in a module as the
// resource named after the class in upper case ("TFSAISIE" for TfSaisie). A
// module is a folder of resource files (see RegisterModule); the resource
// NAME of module M is the file "M/NAME". Loading a component class by class
// reads the stream of its oldest class first, so each class's stream starts
// from what its ancestors' streams made ("inherited" records).
#include <QString>

class TClass;
class TComponent;

// The first registered module, newest first, that holds the resource named
// className in upper case; the program's own module when none does.
QString kdFindResourceModule(const QString &className);

// Reads the resource resName of module (empty: the program's own module)
// into component, or into a new component of the stream's class (owned by
// the caller) when component is null. False when the module has no such
// resource. A damaged stream raises the reader's EReadError, which names the
// record or the property; a resource that cannot be opened EFOpenError.
bool kdReadComponentResource(const QString &resName, const QString &module, TComponent *&component);

// Nothing for the platform's base component class or rootClass; otherwise
// first the same for cls's parent, then the resource named after cls from
// kdFindResourceModule. True when any class's resource was read.
bool kdLoadClassResources(const TClass *cls, const TClass *rootClass, TComponent *component);

// kdLoadClassResources for the component's class, in one loading bracket, so
// that Loaded runs once, after the last stream. A component already loading
// or inline is read without a bracket of its own.
bool kdLoadInheritedResources(TComponent *component, const TClass *rootClass);

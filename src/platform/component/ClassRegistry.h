#pragma once
// The process-wide registry of classes by name: component streams and
// "create by name" find classes here. Registration is explicit (each
// library registers its classes from a start-up routine): self-registering
// objects in static libraries are dropped by the linker. Main thread only.
#include "Class.h"

#include <initializer_list>

class TComponent;

// Registers the class and every ancestor not yet registered. Raise
// EFilerError "Une classe nommée %s existe déjà" when another class has
// the same name (case-insensitive); registering a class again is harmless.
void RegisterClass(const TClass *cls);
void RegisterClasses(std::initializer_list<const TClass *> classes);
template <class T>
void RegisterClass()
{
    RegisterClass(T::StaticClass());
}
void UnRegisterClass(const TClass *cls);

// Null when no class has that name.
const TClass *GetClass(const QString &className);
// Raise EClassNotFound "Classe %s non trouvée".
const TClass *FindClass(const QString &className);

// Creates a registered component class by name, owned by owner. Raise
// EClassNotFound for an unknown name and EInvalidCast for a class that is
// not a component.
TComponent *CreateComponentByName(const QString &className, TComponent *owner);

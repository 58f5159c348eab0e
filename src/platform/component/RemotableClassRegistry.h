#pragma once
// The registry of classes whose objects travel as XML by their class names,
// each under a namespace word: an XML reader creates the object an element
// names from here. Apart from the class registry by name, which component
// streams and "create by name" read: a class registered here is not
// creatable by name, nor the reverse. Main thread only.
#include "Class.h"

// Registering a class again under the same namespace is harmless; another
// class of the same name there (case-insensitive) raises EFilerError
// "Une classe nommée %s existe déjà".
void RegisterRemotableClass(const TClass *cls, const QString &nameSpace);
void UnRegisterRemotableClass(const TClass *cls, const QString &nameSpace);
// Null when the namespace holds no class of that name (case-insensitive).
const TClass *GetRemotableClass(const QString &nameSpace, const QString &className);

#pragma once
// The copy and compare protocol of the report classes (Assign,
// AssignPublishedProperties, IsEqualPublishedProperties) takes any object
// and works only from one of its own class or a descendant. That question is
// asked of the object's class reference, as component streams ask it, so a
// class answers it by its DECLARE_CLASS.
#include "platform/component/Object.h"

// object as a T when its class is T or descends from it; null otherwise
// (and for null).
template <class T, class From>
const T *rgOfClass(const From *object)
{
    return object && object->InheritsFrom(T::StaticClass()) ? static_cast<const T *>(object) : nullptr;
}

template <class T, class From>
T *rgOfClass(From *object)
{
    return object && object->InheritsFrom(T::StaticClass()) ? static_cast<T *>(object) : nullptr;
}

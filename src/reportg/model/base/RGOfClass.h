#pragma once
// Whether an object is of a class or descends from it, asked of its class
// reference as component streams ask it, so a class answers by its
// DECLARE_CLASS: a walk up a few class records. The copy and compare
// protocol (Assign, AssignPublishedProperties, IsEqualPublishedProperties)
// asks it of the object it is given; the layout of what it meets among a
// control's children, where a dynamic_cast per control and per page cost
// more than the layout itself.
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

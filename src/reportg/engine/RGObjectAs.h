#pragma once
// An object as a T when its class is T or derives from it, as the class
// chain of the component model says: a walk up a few class records, where a
// dynamic_cast per control and per page cost more than the layout itself.
// Null for a null object or another class. T has a class record
// (DECLARE_CLASS); it may be const.
#include <type_traits>

template <class T, class From>
T *rgAs(From *object)
{
    return object && object->InheritsFrom(std::remove_cv_t<T>::StaticClass()) ? static_cast<T *>(object) : nullptr;
}

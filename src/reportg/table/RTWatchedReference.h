#pragma once
// A property that refers to another component and forgets it when it is
// freed.
#include "platform/component/Component.h"

// Points reference at value; watcher is told (Notification with opRemove)
// when value is freed, and no longer about the component it held before.
template <class T>
void rtSetWatchedReference(TComponent &watcher, T *&reference, T *value)
{
    if (value == reference)
        return;
    if (reference)
        reference->RemoveFreeNotification(&watcher);
    reference = value;
    if (value)
        value->FreeNotification(&watcher);
}

/*
 * Passes the removal of watched components on to a callback, so that a widget can drop its
 * pointers to them.
 */
#include "RGComponentWatch.h"

TRGComponentWatch::TRGComponentWatch(std::function<void(TComponent *freed)> OnFreed)
    : TComponent(nullptr), m_onFreed(std::move(OnFreed))
{
}

void TRGComponentWatch::Watch(TComponent *component)
{
    if (component)
        FreeNotification(component);
}

void TRGComponentWatch::Unwatch(TComponent *component)
{
    if (component)
        RemoveFreeNotification(component);
}

void TRGComponentWatch::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Insertions arrive here too and are ignored; an empty callback is allowed.
    if (operation == opRemove && m_onFreed)
        m_onFreed(component);
}

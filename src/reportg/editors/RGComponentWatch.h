#pragma once
// Tells a widget when report components it shows are freed: the widget is
// no component, so this one asks for their free notification on its behalf.
#include "platform/component/Component.h"

#include <functional>

class TRGComponentWatch : public TComponent
{
    DECLARE_CLASS(TRGComponentWatch, TComponent)
public:
    // OnFreed runs with each watched component as it is freed.
    explicit TRGComponentWatch(std::function<void(TComponent *freed)> OnFreed);

    void Watch(TComponent *component);
    void Unwatch(TComponent *component);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    std::function<void(TComponent *)> m_onFreed;
};

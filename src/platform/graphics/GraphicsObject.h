#pragma once
// Base of the font, pen and brush: a value that tells one listener when it
// changes. The owner (a control, a canvas, a style) sets OnChange.
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

#include <functional>

class TGraphicsObject : public TPersistent
{
    DECLARE_CLASS(TGraphicsObject, TPersistent)
public:
    // Called once per change that alters a value; never for a setter given
    // the value already held.
    std::function<void(TGraphicsObject *sender)> OnChange;

protected:
    void Changed();
};

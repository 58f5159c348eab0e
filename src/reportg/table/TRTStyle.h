#pragma once
// A set of fonts and colours a table builder takes before it builds. Only
// the hook the builder calls lives here; the values come with the style
// itself.
#include "platform/component/Component.h"

class TRTCustomBuilder;

class TRTStyle : public TComponent
{
    DECLARE_CLASS(TRTStyle, TComponent)
public:
    explicit TRTStyle(TComponent *owner);

    // True only while ApplyTo runs, so that the builder does not count the
    // style's values as set by hand.
    bool Applying() const { return m_applying; }
    // Copies the style into builder.
    virtual void ApplyTo(TRTCustomBuilder *builder);

protected:
    void setApplying(bool applying) { m_applying = applying; }

private:
    bool m_applying = false;
};

#pragma once
// Base of the bands: a report control aligned to the top of its parent, with
// the low mode and the option the layout engine reads.
#include "reportg/model/core/TRGCustomControl.h"

class TRGCustomStructure : public TRGCustomControl
{
    DECLARE_CLASS(TRGCustomStructure, TRGCustomControl)
public:
    // LowMode (always written), Option (written when False).
    static void PublishProperties(TPropertyPublisher<TRGCustomStructure> &p);

    explicit TRGCustomStructure(TComponent *owner);

    TRGLowMode LowMode() const { return m_lowMode; }
    void SetLowMode(TRGLowMode value) { m_lowMode = value; }
    bool Option() const { return m_option; }
    // Groups override it.
    virtual void SetOption(bool value) { m_option = value; }

    void AssignPublishedProperties(const TRGCustomControl *source) override;
    bool IsEqualPublishedProperties(const TRGCustomControl *other) const override;

private:
    TRGLowMode m_lowMode = rglmFixFrame;
    bool m_option = true;
};

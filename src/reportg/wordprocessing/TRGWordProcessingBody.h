#pragma once
// A report structure whose content is one word-processing control, which
// prints the generated document in place of positioned controls.
#include "reportg/model/core/TRGStructure.h"

class TRGWordProcessingControl;

class TRGWordProcessingBody : public TRGStructure
{
    DECLARE_CLASS(TRGWordProcessingBody, TRGStructure)
public:
    // RGWPControl, by name.
    static void PublishProperties(TPropertyPublisher<TRGWordProcessingBody> &p);

    using TRGStructure::TRGStructure;
    // Destroys the control.
    ~TRGWordProcessingBody() override;

    TRGWordProcessingControl *RGWPControl() const { return m_control; }
    void SetRGWPControl(TRGWordProcessingControl *control);

protected:
    // The control destroyed elsewhere clears the reference.
    void Notification(TComponent *component, TOperation operation) override;

private:
    TRGWordProcessingControl *m_control = nullptr;
};

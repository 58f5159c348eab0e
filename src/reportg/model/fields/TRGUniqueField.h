#pragma once
// An application field with one value for the whole report (kind 4).
#include "TRGApplicationField.h"

class TRGUniqueField : public TRGApplicationField
{
    DECLARE_CLASS(TRGUniqueField, TRGApplicationField)
public:
    // ReturnValueFromCustomField; older streams' "FinalValueFromCustomField"
    // is read as it and never written.
    static void PublishProperties(TPropertyPublisher<TRGUniqueField> &p);

    explicit TRGUniqueField(TComponent *owner);
    ~TRGUniqueField() override;

    bool IsUniqueField() const override { return true; }

    // Also ReturnValueFromCustomField.
    void AssignPublishedProperties(const TRGComponent *source) override;
    // Raise ERGReportError for an object of another class.
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;
};

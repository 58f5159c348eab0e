#pragma once
// An application field carrying a block of detail lines (kind 6).
#include "TRGApplicationField.h"

class TRGDetailField : public TRGApplicationField
{
    DECLARE_CLASS(TRGDetailField, TRGApplicationField)
public:
    explicit TRGDetailField(TComponent *owner);
    ~TRGDetailField() override;

    bool IsDetailField() const override { return true; }

    void AssignPublishedProperties(const TRGComponent *source) override;
    // Raise ERGReportError for an object of another class.
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;
};

#pragma once
// An application field carrying a grid of values (kind 7); the value it
// hands back to the application comes from an iterate field.
#include "TRGApplicationField.h"

class TRGArrayField : public TRGApplicationField
{
    DECLARE_CLASS(TRGArrayField, TRGApplicationField)
public:
    // ReturnValueFromCustomField.
    static void PublishProperties(TPropertyPublisher<TRGArrayField> &p);

    explicit TRGArrayField(TComponent *owner);
    ~TRGArrayField() override;

    bool IsArrayField() const override { return true; }

    // Raise ERGFieldError "Il faut obligatoirement choisir un champ
    // itération." for a field that is no iterate field, keeping the former
    // one; null is accepted.
    void SetReturnValueFromCustomField(TRGCustomField *Field) override;

    void AssignPublishedProperties(const TRGComponent *source) override;
    // Raise ERGReportError for an object of another class.
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;
};

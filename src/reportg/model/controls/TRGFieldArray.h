#pragma once
// The control of an array field: its occurrences printed as a grid with the
// settings of ArrayProperty.
#include "TRGArrayControl.h"
#include "TRGField.h"

class TRGFieldArray : public TRGArrayControl<TRGField, TRGFieldArray>
{
    DECLARE_CLASS(TRGFieldArray, TRGField)
public:
    explicit TRGFieldArray(TComponent *owner);

    // Refuses a field that is no array field.
    void SetCustomField(TRGCustomField *Field) override;
};

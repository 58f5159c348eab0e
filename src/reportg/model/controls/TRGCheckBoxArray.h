#pragma once
// The check box of an array field: one box per occurrence, in a grid with
// the settings of ArrayProperty.
#include "TRGArrayControl.h"
#include "TRGCheckBox.h"

class TRGCheckBoxArray : public TRGArrayControl<TRGCheckBox, TRGCheckBoxArray>
{
    DECLARE_CLASS(TRGCheckBoxArray, TRGCheckBox)
public:
    // Edit is set.
    explicit TRGCheckBoxArray(TComponent *owner);
};

#pragma once
// The list box of an array field: one value per occurrence, in a grid with
// the settings of ArrayProperty.
#include "TRGArrayControl.h"
#include "TRGListBox.h"

class TRGListBoxArray : public TRGArrayControl<TRGListBox, TRGListBoxArray>
{
    DECLARE_CLASS(TRGListBoxArray, TRGListBox)
public:
    // Edit is set.
    explicit TRGListBoxArray(TComponent *owner);
};

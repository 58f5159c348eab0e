/*
 * Builds the grid variant of the list box, editable from the start.
 */
#include "TRGListBoxArray.h"

TRGListBoxArray::TRGListBoxArray(TComponent *owner) : TRGArrayControl(owner)
{
    setEditValue(true);
}

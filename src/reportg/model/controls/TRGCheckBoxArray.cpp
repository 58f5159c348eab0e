/*
 * Builds the array check box with its edit value already on.
 */
#include "TRGCheckBoxArray.h"

TRGCheckBoxArray::TRGCheckBoxArray(TComponent *owner) : TRGArrayControl(owner)
{
    setEditValue(true);
}

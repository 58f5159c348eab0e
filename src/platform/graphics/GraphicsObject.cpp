/*
 * Passes a change to the listener; without one, nothing happens.
 */
#include "GraphicsObject.h"

void TGraphicsObject::Changed()
{
    if (OnChange)
        OnChange(this);
}

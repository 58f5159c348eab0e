/*
 * Compares two fonts by their attributes.
 */
#include "RGSameFont.h"

#include "platform/graphics/TFont.h"

bool rgSameFont(const TFont &F1, const TFont &F2)
{
    if (F1.Charset() != F2.Charset() || F1.Color() != F2.Color() || F1.Name() != F2.Name()
        || F1.Pitch() != F2.Pitch() || F1.Size() != F2.Size() || F1.Style() != F2.Style())
        return false;
    // Heights at different resolutions are not comparable, so there the equal size tested above
    // decides.
    return F1.PixelsPerInch() != F2.PixelsPerInch() || F1.Height() == F2.Height();
}

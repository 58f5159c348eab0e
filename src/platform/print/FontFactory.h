#pragma once
// The QFont that draws or measures a platform font on a device of a given
// resolution. The font's Height is in pixels at its PixelsPerInch (negative:
// the character height; positive: the cell height, internal leading
// included), scaled to the device. Kerning is off and hinting full.
#include <QFont>

class TFont;

class FontFactory
{
public:
    // Raise EFontNotFound when a pinned family is missing (PinnedFonts).
    static QFont create(const TFont &font, int deviceDpi);
    // Pixel size of the em square on the device, at least 1.
    static int pixelSize(const TFont &font, int deviceDpi);
};

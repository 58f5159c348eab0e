#pragma once
// The QFont that draws or measures a platform font on a device of a given
// resolution. The font's Height is in pixels at its PixelsPerInch (negative:
// the character height; positive: the cell height, internal leading
// included), scaled to the device. Kerning is off and hinting full.
#include "platform/graphics/TFont.h"

#include <QFont>
#include <QString>

class FontFactory
{
public:
    // What a made font depends on.
    struct Key
    {
        QString name;
        int height = 0;
        int pixelsPerInch = 0;
        int deviceDpi = 0;
        TFontStyles style = 0;
        TFontPitch pitch = fpDefault;

        bool operator==(const Key &) const = default;
    };
    static Key keyOf(const TFont &font, int deviceDpi)
    {
        return {font.Name(), font.Height(), font.PixelsPerInch(), deviceDpi, font.Style(), font.Pitch()};
    }

    // Raise EFontNotFound when a pinned family is missing (PinnedFonts).
    static QFont create(const TFont &font, int deviceDpi);
    // Pixel size of the em square on the device, at least 1.
    static int pixelSize(const TFont &font, int deviceDpi);
};

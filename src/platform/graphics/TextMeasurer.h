#pragma once
// Measures text for layout at one resolution, so that report layout needs no
// display. The only measuring interface of the report side: the generation
// measures at a printer's resolution, controls at design time at 96 pixels
// per inch, tests with a fixed advance.
#include <QString>

class TFont;

class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;

    // Pixels per inch of the device measured for.
    virtual int pixelsPerInch() const = 0;
    // Advance of text in font, in device pixels.
    virtual int textWidth(const TFont &font, const QString &text) const = 0;
    // Height of one line of text in font (ascent plus descent), in device
    // pixels.
    virtual int textHeight(const TFont &font, const QString &text) const = 0;
    // True when the font is scalable (an outline font): what the report
    // calls a TrueType font.
    virtual bool isScalable(const TFont &font) const = 0;
};

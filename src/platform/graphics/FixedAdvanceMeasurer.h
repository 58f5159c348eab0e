#pragma once
// A text measurer with a fixed advance per character and a fixed line
// height, whatever the font: layout tests get round numbers without fonts
// installed.
#include "TextMeasurer.h"

class FixedAdvanceMeasurer : public TextMeasurer
{
public:
    // advance and lineHeight in device pixels.
    explicit FixedAdvanceMeasurer(int advance = 7, int lineHeight = 16, int pixelsPerInch = 96, bool scalable = true)
        : m_advance(advance), m_lineHeight(lineHeight), m_pixelsPerInch(pixelsPerInch), m_scalable(scalable)
    {
    }

    int pixelsPerInch() const override { return m_pixelsPerInch; }
    int textWidth(const TFont &, const QString &text) const override { return int(text.size()) * m_advance; }
    int textHeight(const TFont &, const QString &) const override { return m_lineHeight; }
    bool isScalable(const TFont &) const override { return m_scalable; }

private:
    int m_advance;
    int m_lineHeight;
    int m_pixelsPerInch;
    bool m_scalable;
};

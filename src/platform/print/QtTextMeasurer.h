#pragma once
// Measures text with Qt's fonts at one resolution: a record's printer
// resolution during generation, 96 for design-time tools. Fonts are built by
// FontFactory (kerning off, full hinting), so characters advance by whole
// pixels and measures match what the page player draws. Main thread only.
#include "platform/graphics/TextMeasurer.h"

#include "FontFactory.h"

#include <QFont>
#include <QString>

#include <array>
#include <memory>

class QtTextMeasurer : public TextMeasurer
{
public:
    // A resolution below 1 measures at 96.
    explicit QtTextMeasurer(int pixelsPerInch);

    // One shared measurer per resolution, created on first use.
    static std::shared_ptr<const TextMeasurer> forResolution(int pixelsPerInch);

    int pixelsPerInch() const override { return m_pixelsPerInch; }
    int textWidth(const TFont &font, const QString &text) const override;
    int textHeight(const TFont &font, const QString &text) const override;
    bool isScalable(const TFont &font) const override;

private:
    // The last widths measured: a field's text is measured to break it into
    // lines, again for the widest line and again to align it.
    struct Width
    {
        FontFactory::Key font;
        QString text;
        int width = 0;
    };

    int m_pixelsPerInch;
    mutable std::array<Width, 16> m_widths;
    mutable size_t m_nextWidth = 0;
};

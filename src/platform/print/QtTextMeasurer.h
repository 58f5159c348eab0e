#pragma once
// Measures text with Qt's fonts at one resolution: a record's printer
// resolution during generation, 96 for design-time tools. Fonts are built by
// FontFactory (kerning off, full hinting), so characters advance by whole
// pixels and measures match what the page player draws. Main thread only.
#include "platform/graphics/TextMeasurer.h"

#include "FontFactory.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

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
    // A font as Qt makes it. A field's font (at 96 pixels per inch) and the
    // page canvas's copy of it (at the device's) differ in their platform
    // values but make the same QFont: they share one slot, so a text
    // measured to break it into lines is not measured again to align it.
    struct FontSlot
    {
        QFont font;
        int height = -1; // not measured yet
        // The advances of the characters numbers are written with, when
        // Qt's shaping lays them side by side in whole pixels (checked on
        // the font); empty otherwise.
        std::vector<int> numberAdvances;
        bool numbersChecked = false;
    };
    struct KeySlot
    {
        FontFactory::Key key;
        int slot = 0;
    };
    struct WidthKey
    {
        int slot = 0;
        QString text;
        bool operator==(const WidthKey &) const = default;
    };
    friend size_t qHash(const WidthKey &key, size_t seed) noexcept { return qHashMulti(seed, key.slot, key.text); }

    int slotOf(const TFont &font) const;
    // The width of a text made only of number characters, by their
    // advances; -1 when it has others or the font shapes them otherwise.
    int numberWidth(FontSlot &slot, const QString &text) const;

    int m_pixelsPerInch;
    mutable std::vector<KeySlot> m_keySlots;
    mutable std::vector<FontSlot> m_fontSlots;
    // Every distinct text of a font is measured once; a report's values
    // repeat (families, quantities, prices). Bounded, emptied when full.
    mutable QHash<WidthKey, int> m_widths;
};

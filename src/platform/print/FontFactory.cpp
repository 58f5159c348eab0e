#include "FontFactory.h"

#include "PinnedFonts.h"
#include "platform/graphics/TFont.h"

#include <QFontMetricsF>

#include <cmath>
#include <vector>

namespace {

QFont baseFont(const TFont &font)
{
    QFont f(PinnedFonts::resolve(font.Name()));
    f.setWeight(font.Style() & FontStyleBit(fsBold) ? QFont::Bold : QFont::Normal);
    f.setItalic(font.Style() & FontStyleBit(fsItalic));
    f.setUnderline(font.Style() & FontStyleBit(fsUnderline));
    f.setStrikeOut(font.Style() & FontStyleBit(fsStrikeOut));
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    if (font.Pitch() == fpFixed)
        f.setFixedPitch(true);
    return f;
}

} // namespace

int FontFactory::pixelSize(const TFont &font, int deviceDpi)
{
    const int ppi = font.PixelsPerInch() > 0 ? font.PixelsPerInch() : 96;
    const int dpi = deviceDpi > 0 ? deviceDpi : 96;
    const int height = font.Height();
    if (height == 0) // the device's default size: 8 points
        return std::max(1, int(std::lround(8.0 * dpi / 72.0)));
    const double device = std::abs(double(height)) * dpi / ppi;
    if (height < 0)
        return std::max(1, int(std::lround(device)));
    // A cell height: the em is the cell without the font's internal leading.
    QFont probe = baseFont(font);
    probe.setPixelSize(100);
    const qreal cell = QFontMetricsF(probe).height();
    const double em = cell > 0 ? device * 100.0 / cell : device;
    return std::max(1, int(std::lround(em)));
}

namespace {

struct FontFactoryEntry
{
    FontFactory::Key key;
    QFont font;
};

} // namespace

QFont FontFactory::create(const TFont &font, int deviceDpi)
{
    // Reports use a handful of fonts, asked for at each text measured or
    // drawn: the fonts made are kept, and their copies share Qt's font
    // engine instead of looking it up again.
    thread_local std::vector<FontFactoryEntry> made;
    const Key key = keyOf(font, deviceDpi);
    for (const FontFactoryEntry &entry : made)
        if (entry.key == key)
            return entry.font;
    QFont f = baseFont(font);
    f.setPixelSize(pixelSize(font, deviceDpi));
    if (made.size() >= 64)
        made.clear();
    made.push_back({key, f});
    return f;
}

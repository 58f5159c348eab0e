#pragma once
// Where the glyphs of a recorded text reach, in record pixels, without
// shaping it: each character's advance summed, and the union of the glyphs'
// unhinted outline boxes (to 1/64 pixel; hinting on a raster device moves
// edges by up to a pixel more). It holds for what QPainter::drawText
// does with a font that draws one glyph per character at its own advance
// (no kerning, no ligature, no contextual form); a font is tried once on a
// probe text and refused when its shaping differs. Only Latin-1 texts and
// the euro sign, in a font at its normal width and spacing without
// decorations, are answered.
// The metrics of fonts are kept between pages (a report uses few), not
// their font engines.
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

class RecordTextBounds
{
public:
    // The box baseline-based text drawn in font covers, or nothing when it
    // cannot be told without shaping.
    std::optional<QRectF> inkBox(const QFont &font, const QPointF &baseline, const QString &text);

private:
    struct GlyphBox
    {
        qreal advance = 0;
        QRectF ink;
    };
    struct FontEntry
    {
        QFont font;
        bool usable = false;
        std::bitset<257> known;
        std::array<GlyphBox, 257> glyphs;
    };
    FontEntry &entryFor(const QFont &font);
    static bool shapesPerCharacter(const QFont &font);
    static void measureGlyphs(FontEntry &entry, const QRawFont &raw);

    std::vector<FontEntry> m_fonts;
};

/*
 * Answers where a text's ink falls from tables of glyph advances and outline boxes made once per
 * font. inkBox asks entryFor for the font's table. entryFor admits a font only after
 * shapesPerCharacter has found a real layout of a probe text equal to the plain sum of advances,
 * and measureGlyphs then fills the table. A font that fails is kept as unusable, so its trial
 * layout is not repeated while the entry stays.
 */
#include "RecordTextBounds.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr char16_t boundsEuroSign = 0x20AC;
constexpr size_t boundsFontsKept = 16;

// The slot of a character in a font's table, -1 outside Latin-1 printable
// characters and the euro sign.
int boundsSlot(char16_t u)
{
    // 0xAD is the soft hyphen, which a layout normally shows only where a line breaks, so its
    // advance must not be counted.
    if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && u != 0xAD))
        return int(u);
    return u == boundsEuroSign ? 256 : -1;
}

// Every character answered, and the pairs fonts most often join or
// change: shaped as one glyph each at its own advance, or not trusted.
QString boundsProbeText()
{
    QString probe;
    for (char16_t u = 0x20; u <= 0xFF; ++u)
        if (boundsSlot(u) >= 0)
            probe += QChar(u);
    probe += QChar(boundsEuroSign);
    probe += QStringLiteral(" fi fl ff ffi ffl ft fb fj fk fh Th st ct sp Qu AV To LT WA -- ... <- -> 1/2");
    return probe;
}

} // namespace

bool RecordTextBounds::shapesPerCharacter(const QFont &font)
{
    const QString probe = boundsProbeText();
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    if (!raw.isValid())
        return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(probe);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QTextLayout layout(probe, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return false;
    // Wide enough to keep the whole probe on one line: no second line is created, so wrapped
    // glyphs would be missing from the runs.
    line.setLineWidth(1e9);
    layout.endLayout();
    QList<quint32> shaped;
    QList<QPointF> positions;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        // A run in another font means a fallback stepped in, and glyph indexes of two fonts cannot
        // be compared.
        if (run.rawFont() != raw)
            return false;
        shaped += run.glyphIndexes();
        positions += run.positions();
    }
    if (shaped != glyphs || positions.size() != advances.size())
        return false;
    qreal x = positions.isEmpty() ? 0 : positions.first().x();
    // Each glyph must stand at the sum of the advances before it: with advances 5, 7 and 6 from 0,
    // the positions have to be 0, 5 and 12. A kerned pair breaks the sum and the font is refused.
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (std::abs(positions[i].x() - x) > 1e-6)
            return false;
        x += advances[i].x();
    }
    return true;
}

RecordTextBounds::FontEntry &RecordTextBounds::entryFor(const QFont &font)
{
    for (FontEntry &entry : m_fonts)
        if (entry.font == font)
            return entry;
    // The seventeenth font empties the whole list. This and push_back end earlier references to
    // entries, so a caller may use its reference only until the next call.
    if (m_fonts.size() >= boundsFontsKept)
        m_fonts.clear();
    FontEntry entry;
    entry.font = font;
    const bool plain = (font.stretch() == 0 || font.stretch() == 100) && font.letterSpacing() == 0
                       && font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase
                       && !font.underline() && !font.overline() && !font.strikeOut();
    if (plain && shapesPerCharacter(font)) {
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
        entry.usable = raw.isValid();
        if (entry.usable)
            measureGlyphs(entry, raw);
    }
    m_fonts.push_back(std::move(entry));
    return m_fonts.back();
}

void RecordTextBounds::measureGlyphs(FontEntry &entry, const QRawFont &raw)
{
    // The step jumps from 0xFF to the euro sign, and the one after that ends the loop.
    for (char16_t u = 0x20; u <= boundsEuroSign; u = u == 0xFF ? boundsEuroSign : u + 1) {
        const int slot = boundsSlot(u);
        if (slot < 0)
            continue;
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(u)));
        // A character the font lacks is drawn from another font.
        if (glyphs.size() != 1 || glyphs.first() == 0)
            continue;
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        if (advances.size() != 1)
            continue;
        GlyphBox &box = entry.glyphs[size_t(slot)];
        box.advance = advances.first().x();
        // The outline as the font draws it unhinted, which a PDF embeds; the
        // caller allows for hinting.
        box.ink = raw.pathForGlyph(glyphs.first()).boundingRect();
        entry.known[size_t(slot)] = true;
    }
}

std::optional<QRectF> RecordTextBounds::inkBox(const QFont &font, const QPointF &baseline, const QString &text)
{
    if (text.isEmpty() || text.size() > 1024)
        return std::nullopt;
    FontEntry &entry = entryFor(font);
    if (!entry.usable)
        return std::nullopt;
    qreal x = 0;
    QRectF ink;
    for (const QChar c : text) {
        const int slot = boundsSlot(c.unicode());
        if (slot < 0 || !entry.known[size_t(slot)])
            return std::nullopt;
        const GlyphBox &box = entry.glyphs[size_t(slot)];
        // A space has no outline but still moves x. With two glyphs of advance 6 and ink from 1 to
        // 5, the second lands at 7 to 11 and the union runs from 1 to 11.
        if (!box.ink.isEmpty())
            ink = ink.isNull() ? box.ink.translated(x, 0) : ink.united(box.ink.translated(x, 0));
        x += box.advance;
    }
    // Text of spaces alone gives a box of no size at the baseline, which tells the caller "no ink"
    // as opposed to "not known".
    if (ink.isNull())
        ink = QRectF(0, 0, 0, 0);
    return ink.translated(baseline);
}

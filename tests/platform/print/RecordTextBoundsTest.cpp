// The box a recorded text's glyphs can reach, told without shaping: it must
// hold what Qt's shaping draws, or give no answer.
#include "platform/print/RecordTextBounds.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// What Qt draws for text at baseline: each glyph's outline box at its
// shaped position.
QRectF boundsTestShapedInk(const QFont &font, const QPointF &baseline, const QString &text)
{
    // The layout is used only to shape the text; the very wide line keeps it from wrapping, so all
    // the glyphs lie on a single line.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    QRectF ink;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // The outline box is relative to the glyph's origin, so it is moved by the glyph's
            // distance from the first one in its run. Blanks have no outline and are skipped, so
            // they do not widen the ink.
            const QRectF box = raw.pathForGlyph(glyphs[i]).boundingRect();
            if (!box.isEmpty())
                ink = ink.united(box.translated(positions[i].x() - positions.first().x(), 0));
        }
    }
    // Up to here the ink is measured from a baseline starting at (0, 0); this moves it to where
    // the text is drawn.
    return ink.translated(baseline);
}

// Kerning off and full hinting match the fonts the printing code creates.
QFont boundsTestFont(const QString &family, int pixels, bool bold = false, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Tells whether the font joins letters by counting glyphs: "ffi fl" has six characters with its
// space, so a count other than six means that some were merged.
bool boundsTestLigates(const QFont &font)
{
    QTextLayout layout(QStringLiteral("ffi fl"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphs += run.glyphIndexes().size();
    return glyphs != 6;
}

} // namespace

// The box is checked from both sides: it must contain the shaped ink, and its right end may pass
// the text's advance by less than a quarter of the pixel size. Without the second check a huge box
// would pass.
TEST(RecordTextBounds, TheBoxHoldsWhatShapingDraws)
{
    // Shared by all cases, so an answer for one font must not leak into another of a different
    // size or style.
    RecordTextBounds bounds;
    const struct
    {
        const char *family;
        int pixels;
        bool bold, italic;
        const char *text;
    } cases[] = {
        {"Liberation Sans", 67, false, false, "Article de la ligne 56"},
        {"Liberation Sans", 67, false, false, "1\u00a0238,04"},
        {"Liberation Sans", 13, true, false, "AVA Tout \u00e9t\u00e9 \u20ac"},
        {"Liberation Serif", 50, false, true, "fjord Wolf"},
        {"Liberation Mono", 40, false, false, "  x  "},
        // Glyphs leaning past their advance.
        {"Liberation Serif", 120, false, true, "ff"},
        // Joins letters where installed: never told then.
        {"DejaVu Sans", 40, false, false, "office"},
    };
    for (const auto &c : cases) {
        const QFont font = boundsTestFont(QString::fromUtf8(c.family), c.pixels, c.bold, c.italic);
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const QPointF baseline(100, 200);
        const std::optional<QRectF> box = bounds.inkBox(font, baseline, text);
        // Whether a font joins letters depends on what is installed, so it is tested here and not
        // fixed in the table. Such a font must give no box, and there is then nothing left to
        // compare.
        if (boundsTestLigates(font)) {
            EXPECT_FALSE(box) << "a font joining letters is not told";
            continue;
        }
        // Stops the test when there is no box, because the lines below dereference it.
        ASSERT_TRUE(box);
        const QRectF shaped = boundsTestShapedInk(font, baseline, text);
        EXPECT_TRUE(box->contains(shaped)) << "box " << box->left() << ".." << box->right() << " shaped "
                                            << shaped.left() << ".." << shaped.right();
        // Exact, not merely large: the right end is the shaped advance's,
        // give or take the last glyph's bearing.
        EXPECT_LT(box->right(), baseline.x() + QFontMetricsF(font).horizontalAdvance(text) + c.pixels / 4.0);
    }
}

// When the box cannot be told from single characters, no answer is right and a guess is not:
// stretched or spaced fonts, characters beyond Latin-1, control characters and empty text are all
// declined.
TEST(RecordTextBounds, WhatShapingMightChangeIsNotTold)
{
    RecordTextBounds bounds;
    QFont stretched = boundsTestFont(QStringLiteral("Liberation Sans"), 40);
    stretched.setStretch(150);
    QFont spaced = boundsTestFont(QStringLiteral("Liberation Sans"), 40);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const QFont plain = boundsTestFont(QStringLiteral("Liberation Sans"), 40);
    EXPECT_FALSE(bounds.inkBox(stretched, QPointF(), QStringLiteral("abc")));
    EXPECT_FALSE(bounds.inkBox(spaced, QPointF(), QStringLiteral("abc")));
    EXPECT_FALSE(bounds.inkBox(plain, QPointF(), QStringLiteral("\u03a9mega"))) << "beyond Latin-1";
    EXPECT_FALSE(bounds.inkBox(plain, QPointF(), QStringLiteral("a\tb"))) << "a control character";
    EXPECT_FALSE(bounds.inkBox(plain, QPointF(), QString()));
    // The same plain font does answer for ordinary letters, so the three refusals before it come
    // from the text and not from the font.
    EXPECT_TRUE(bounds.inkBox(plain, QPointF(), QStringLiteral("abc")));
}

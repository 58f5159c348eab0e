/*
 * Checks the pixel arithmetic that lays an editor over its field's area: bounds for each kind of
 * editor at several zooms, rounding, the characters picked out of a mask, and the widening of
 * numeric and date editors. The bounds tests start from the same areaInput and vary the kind and
 * zoom, so their rectangles can be compared with one another. The width tests pass in a measurer
 * of seven pixels a character, which keeps the results independent of installed fonts.
 */
#include "reportg/preview/RGEditorPlacement.h"

#include <gtest/gtest.h>

namespace {

struct BoundsCase
{
    const char *name;
    TRGEditorBoundsKind kind;
    int zoom;
    QRect expected;
};

// An area 100 x 30 at (10, 20), content aligned 4 pixels right, buttons 16
// wide, page control at (5, 6).
TRGEditorBoundsInput areaInput(TRGEditorBoundsKind kind, int zoom)
{
    TRGEditorBoundsInput input;
    input.Kind = kind;
    input.Area = QRect(10, 20, 100, 30);
    input.Zoom = zoom;
    input.AlignmentOffset = 4;
    input.ButtonWidth = 16;
    input.X0 = 5;
    input.Y0 = 6;
    return input;
}

TEST(RGEditorPlacement, BoundsPerKindAndZoom)
{
    using K = TRGEditorBoundsKind;
    // Area and alignment are scaled, the page control's origin is not. Grid at 50: left (10 + 4) /
    // 2 + 5 = 12, top 20 / 2 + 6 = 16. An edit loses the buttons before scaling: (100 - 16) * 1.5
    // = 126 at 150. The KeepSize kinds sit one unscaled pixel further up and left than the grid.
    const BoundsCase cases[] = {
        {"check box, KeepSize, 100", K::CheckBoxKeepSize, 100, QRect(18, 25, 100, 30)},
        {"check box framed, 100", K::CheckBox, 100, QRect(17, 24, 102, 32)},
        {"list box, KeepSize, 100", K::ListBoxKeepSize, 100, QRect(18, 25, 100, 30)},
        {"grid, 100", K::Grid, 100, QRect(19, 26, 100, 30)},
        {"edit less its buttons, 100", K::Other, 100, QRect(19, 26, 84, 30)},
        {"check box, KeepSize, 50", K::CheckBoxKeepSize, 50, QRect(11, 15, 50, 15)},
        {"check box framed, 50", K::CheckBox, 50, QRect(10, 14, 51, 16)},
        {"grid, 50", K::Grid, 50, QRect(12, 16, 50, 15)},
        {"edit less its buttons, 50", K::Other, 50, QRect(12, 16, 42, 15)},
        {"check box, KeepSize, 150", K::CheckBoxKeepSize, 150, QRect(25, 35, 150, 45)},
        {"check box framed, 150", K::CheckBox, 150, QRect(24, 34, 153, 48)},
        {"list box, KeepSize, 150", K::ListBoxKeepSize, 150, QRect(25, 35, 150, 45)},
        {"edit less its buttons, 150", K::Other, 150, QRect(26, 36, 126, 45)},
    };
    for (const BoundsCase &c : cases)
        EXPECT_EQ(rgEditorBounds(areaInput(c.kind, c.zoom)), c.expected) << c.name;
}

TEST(RGEditorPlacement, FramedCheckBoxIsOnePixelOutAndTwoLarger)
{
    for (int zoom : {50, 100, 150}) {
        const QRect kept = rgEditorBounds(areaInput(TRGEditorBoundsKind::CheckBoxKeepSize, zoom));
        const QRect framed = rgEditorBounds(areaInput(TRGEditorBoundsKind::CheckBox, zoom));
        EXPECT_EQ(framed.topLeft(), kept.topLeft() - QPoint(1, 1)) << zoom;
        // The frame's two extra pixels are scaled and rounded in integers: 150 / 100 = 1 at zoom
        // 50, 250 / 100 = 2 at 100 and 350 / 100 = 3 at 150, while the one-pixel shift stays the
        // same.
        EXPECT_EQ(framed.width(), kept.width() + (2 * zoom + 50) / 100) << zoom;
    }
}

TEST(RGEditorPlacement, HalfPixelsRoundAwayFromZero)
{
    TRGEditorBoundsInput input = areaInput(TRGEditorBoundsKind::Grid, 50);
    // Odd sizes at zoom 50 put every side on a half: 1.5, 2.5, 16.5 and 10.5 must give 2, 3, 17
    // and 11. Rounding halves to even would give 2, 2, 16 and 10. The offsets are zeroed below so
    // that only the rounding shows.
    input.Area = QRect(3, 5, 33, 21);
    input.AlignmentOffset = 0;
    input.X0 = 0;
    input.Y0 = 0;
    EXPECT_EQ(rgEditorBounds(input), QRect(2, 3, 17, 11));
}

TEST(RGEditorPlacement, MaskSpecialCharacters)
{
    // Digits and slashes are dropped while the order and repeats of the rest are kept, so both
    // semicolons remain.
    EXPECT_EQ(rgMaskSpecialChars(QStringLiteral("!99/99/0000;1;_")), QStringLiteral("!;;_"));
    EXPECT_EQ(rgMaskSpecialChars(QStringLiteral("<>\\A")), QStringLiteral("<>\\"));
    EXPECT_EQ(rgMaskSpecialChars(QString()), QString());
}

struct WidthCase
{
    const char *name;
    bool date;
    int width;
    const char *format;
    int expected;
};

TEST(RGEditorPlacement, WideningNeverShrinks)
{
    const TRGTextWidth sevenEach = [](const QString &text) { return 7 * int(text.size()); };
    // "0.00" measures 4 * 7 = 28, more than 20, so the editor widens. The date mask has 15
    // characters, of which the four special ones "!;;_" are not measured: 11 * 7 = 77. When the
    // area is already wider, or the format is empty, the area's width stands.
    const WidthCase cases[] = {
        {"numeric widened to its four digits", false, 20, "0.00", 28},
        {"numeric wider area kept", false, 40, "0.00", 40},
        {"numeric empty format", false, 20, "", 20},
        {"date widened, special characters left out", true, 50, "!99/99/0000;1;_", 77},
        {"date wider area kept", true, 90, "!99/99/0000;1;_", 90},
        {"date without mask", true, 12, "", 12},
    };
    for (const WidthCase &c : cases) {
        const QString format = QString::fromLatin1(c.format);
        const int width = c.date ? rgDateEditorWidth(c.width, format, sevenEach)
                                 : rgNumericEditorWidth(c.width, format, sevenEach);
        EXPECT_EQ(width, c.expected) << c.name;
    }
}

} // namespace

#include "kordan/controls/kdColor.h"
#include "kordan/Look9xOn.h"

#include <gtest/gtest.h>

TEST(kdColor, RGBToHLS240)
{
    struct Case { TColor color; int h, s, l; };
    const Case cases[] = {
        {clRed, 0, 240, 120},
        {clYellow, 40, 240, 120}, // red and green both at the maximum: red's formula
        {clGreen, 80, 240, 60},
        {clBlue, 159, 240, 120},
        {clWhite, 0, 0, 240},
        {clBlack, 0, 0, 0},
        {clGray, 0, 0, 120},
        {0xC0C0FF, 0, 240, 210}, // light red: S from the upper-half formula
    };
    for (const Case &c : cases) {
        int h, s, l;
        kdRGBToHLS240(c.color, h, s, l);
        EXPECT_EQ(QList<int>({h, s, l}), QList<int>({c.h, c.s, c.l})) << std::hex << c.color;
    }
}

TEST(kdColor, HLS240ToRGB)
{
    struct Case { int h, s, l; TColor color; };
    const Case cases[] = {
        {0, 240, 120, clRed},
        {80, 240, 60, RGB(0, 128, 1)}, // hue 80/239 is just past a third: blue gets 1
        {0, 0, 240, clWhite},
        {0, 0, 8, RGB(8, 8, 8)}, // 8.5 rounds to the even 8
        {0, 240, 180, RGB(255, 128, 128)},
        {80, 120, 90, RGB(48, 143, 49)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdHLS240ToRGB(c.h, c.s, c.l), c.color) << c.h << " " << c.s << " " << c.l;
}

TEST(kdColor, ContrastColor)
{
    struct Case { TColor background; TColor text; };
    const Case cases[] = {
        {clWhite, clBlack},
        {clNavy, clWhite},
        {clYellow, clBlack}, // H 40, L 120: in the yellow-green band
        {clFuchsia, clBlack},
        {clGray, clWhite},   // L 120 but H 0
        {clSilver, clBlack},
        {clGreen, clWhite},
        {clBtnFace, clRed},  // system colour: the default
        {clWindow, clRed},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdContrastColor(c.background, clRed), c.text) << std::hex << c.background;
}

TEST(kdColor, AdjustColorTonesOnlyInTheNormalLook)
{
    struct Case { TColor color; int lightness, saturation; TColor adjusted; };
    const Case cases[] = {
        {clGreen, 0, 0, 0xB3E8B0},           // substitute
        {clWhite, 200, 100, 0xB2B2E8},       // substitute wins over the arguments
        {0x0000C0, 180, 100, RGB(255, 128, 128)}, // H 0 keeps S
        {0x00C000, 0, 120, RGB(48, 143, 49)},     // lightness 0 keeps L
        {0x00C000, 0, 0, 0x00C000},
        {0x00C000, 90, 240, 0x00C000},       // same S and L: the colour itself
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdAdjustColor(c.color, c.lightness, c.saturation), c.adjusted) << std::hex << c.color;

    Look9xOn old;
    for (const Case &c : cases)
        EXPECT_EQ(kdAdjustColor(c.color, c.lightness, c.saturation), c.color) << std::hex << c.color;
}

TEST(kdColor, FindColorSubstitute)
{
    TColor out = 0;
    EXPECT_TRUE(kdFindColorSubstitute(clMaroon, out, 0));
    EXPECT_EQ(out, 0xB699E9);
    EXPECT_TRUE(kdFindColorSubstitute(clAqua, out, 0));
    EXPECT_EQ(out, 0xCFE3A8);
    EXPECT_FALSE(kdFindColorSubstitute(0x123456, out, 0));
    EXPECT_EQ(out, 0x123456);
    EXPECT_FALSE(kdFindColorSubstitute(clMaroon, out, 1));
    EXPECT_EQ(out, clMaroon);
}

TEST(Color, QColorConversion)
{
    EXPECT_EQ(ColorToQColor(0x336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(QColorToColor(QColor(0x99, 0x66, 0x33)), 0x336699);
    EXPECT_FALSE(ColorToQColor(clBtnFace).isValid());
    EXPECT_FALSE(ColorToQColor(clNone).isValid());
    EXPECT_EQ(QColorToColor(QColor()), clNone);
    EXPECT_TRUE(IsSystemColor(clInfoBk));
    EXPECT_FALSE(IsSystemColor(clNone));
}

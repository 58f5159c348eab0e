// Element widths of bar codes: the ratio limits by symbology, rounding and
// wide elements beyond one byte, and what each module draws.
#include "reportg/model/barcode/RGBarCodeModules.h"

#include <gtest/gtest.h>

namespace {

// Checks how a requested ratio becomes four element widths, and how module characters then turn
// into bars, half bars and spaces. The ratio is first limited for the symbology, then combined
// with the module to give the widths, and these feed both the lookup of one character and the sum
// over a whole string. Both tests run through tables, and a failing case prints its note or its
// module character.
TEST(RGBarCodeModules, RatioLimitsAndWidths)
{
    struct Case {
        const char *note;
        TRGBarCodeType type;
        int module;
        double ratio;
        double limited;
        // Expected in this order: the module, module times ratio, one and a half times that second
        // width, and twice the second. Module 2 at ratio 2.5 gives 2, 5, 7 (7.5 cut down) and 10.
        RGBarCodeWidths widths;
    } cases[] = {
        {"ratio 2.5 stays for EAN 13", rgbctCodeEAN13, 2, 2.5, 2.5, {{2, 5, 7, 10}}},
        {"ratio 1.5 raised to 2 for Code 39", rgbctCode39, 2, 1.5, 2.0, {{2, 4, 6, 8}}},
        {"ratio 1.5 kept for Code 128", rgbctCode128B, 2, 1.5, 1.5, {{2, 3, 4, 6}}},
        {"ratio 4 lowered to 3 for Interleaved 2 of 5", rgbctCode_2_5_interleaved, 1, 4.0, 3.0, {{1, 3, 4, 6}}},
        {"Matrix 2 of 5 starts at 2.25", rgbctCode_2_5_matrix, 4, 2.0, 2.25, {{4, 9, 13, 18}}},
        {"Matrix 2 of 5 ends at 3", rgbctCode_2_5_matrix, 1, 3.5, 3.0, {{1, 3, 4, 6}}},
        {"MSI keeps any ratio", rgbctCodeMSI, 1, 4.0, 4.0, {{1, 4, 6, 8}}},
        {"half to even: 1 x 2.5 gives 2", rgbctCode93, 1, 2.5, 2.5, {{1, 2, 3, 4}}},
        {"module 49 at ratio 3: 147 and 294, past one signed byte", rgbctCodeEAN13, 49, 3.0, 3.0,
         {{49, 147, 220, 294}}},
        {"a negative ratio kept by Code 128 gives no negative width", rgbctCode128A, 2, -1.0, -1.0, {{2, 0, 0, 0}}},
    };
    for (const Case &c : cases) {
        const double limited = RGBarCodeModules::LimitedRatio(c.type, c.ratio);
        EXPECT_DOUBLE_EQ(limited, c.limited) << c.note;
        EXPECT_EQ(RGBarCodeWidths::Of(c.module, limited), c.widths) << c.note;
    }
}

TEST(RGBarCodeModules, ModulePropsAtAZoom)
{
    const RGBarCodeWidths widths = RGBarCodeWidths::Of(2, 2.5); // 2, 5, 7, 10
    struct Case {
        char module;
        long double zoom;
        // Width after the zoom: '8' is 10 wide, so 15 at zoom 1.5, while '6' is 5 wide and its 2.5
        // at zoom 0.5 ends as 2.
        int width;
        RGBarCodeModuleKind kind;
    } cases[] = {
        {'0', 1, 2, RGBarCodeModuleKind::Space},   {'3', 1, 10, RGBarCodeModuleKind::Space},
        {'5', 1, 2, RGBarCodeModuleKind::Bar},     {'7', 1, 7, RGBarCodeModuleKind::Bar},
        {'8', 1.5L, 15, RGBarCodeModuleKind::Bar}, {'A', 1, 2, RGBarCodeModuleKind::HalfBar},
        {'D', 1, 10, RGBarCodeModuleKind::HalfBar}, {'6', 0.5L, 2, RGBarCodeModuleKind::Bar},
    };
    for (const Case &c : cases) {
        int width = -1;
        RGBarCodeModuleKind kind = RGBarCodeModuleKind::Space;
        ASSERT_TRUE(RGBarCodeModules::ModuleProps(QLatin1Char(c.module), widths, c.zoom, width, kind)) << c.module;
        EXPECT_EQ(width, c.width) << c.module;
        EXPECT_EQ(kind, c.kind) << c.module;
    }
    int width = -1;
    RGBarCodeModuleKind kind = RGBarCodeModuleKind::HalfBar;
    // '4', '9' and 'E' come just after the last character of each group, and 'a' shows that letter
    // case counts.
    for (char module : {'4', '9', 'E', 'a', ' '}) {
        EXPECT_FALSE(RGBarCodeModules::ModuleProps(QLatin1Char(module), widths, 1, width, kind)) << module;
        EXPECT_EQ(width, -1);
        EXPECT_EQ(kind, RGBarCodeModuleKind::HalfBar) << "left as it was";
    }
    // The unknown '?' adds nothing: 5 and 0 give 2 each, 6 gives 5, 3 gives 10 and A gives 2, so
    // 21.
    EXPECT_EQ(RGBarCodeModules::TotalWidth(QStringLiteral("5063?A"), widths, 1), 2 + 2 + 5 + 10 + 2);
}

} // namespace

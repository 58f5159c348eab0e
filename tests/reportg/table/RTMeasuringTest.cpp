// Text measures of the table builder: fitting a column title, centimetres to
// pixels, the default font, and the real measurer's whole-pixel advances.
#include "reportg/table/RTMeasuring.h"

#include "reportg/model/core/RGDesignCanvas.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/TFont.h"
#include "platform/print/QtTextMeasurer.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Every character 7 pixels wide, lines 16 high.
struct FixedMeasures : ::testing::Test
{
    FixedMeasures() { rgSetDesignTextMeasurer(std::make_shared<FixedAdvanceMeasurer>(7, 16)); }
    ~FixedMeasures() override { rgSetDesignTextMeasurer(nullptr); }
    TFont font;
};

TEST_F(FixedMeasures, FitTextShortensUntilTheTitleAndItsMarginFitNLetters)
{
    struct Case
    {
        const char *text;
        int n;
        const char *expected;
        const char *why;
    };
    const Case cases[] = {
        {"Bonjour", 0, " ", "no room at all"},
        {"Bonjour", -2, " ", "a negative width is no room either"},
        {"Bonjour", 8, "Bonjour", "49 + 6 <= 56"},
        {"Bonjour", 7, "Bonjou", "49 + 6 > 49, 42 + 6 <= 49"},
        {"Bonjour", 1, "B", "nothing fits: the first character"},
        {"", 3, "", "an empty title stays empty"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rtFitText(QString::fromUtf8(c.text), font, c.n), QString::fromUtf8(c.expected)) << c.why;
}

TEST_F(FixedMeasures, CharsExtentMeasuresNLettersA)
{
    EXPECT_EQ(rtCharsExtent(3, font), QSize(21, 16));
    EXPECT_EQ(rtCharsExtent(0, font).width(), 0);
    EXPECT_EQ(rtCharsExtent(-4, font).width(), 0);
    EXPECT_EQ(rtTextExtent(QStringLiteral("Édition"), font), QSize(49, 16));
}

TEST(RTCmToPixels, NinetySixPixelsPerInch)
{
    struct Case
    {
        long double cm;
        int pixels;
    };
    const Case cases[] = {{20.0L, 756}, {28.7L, 1085}, {2.54L, 96}, {0, 0}, {-1, -38}, {1e30L, INT_MAX}};
    for (const Case &c : cases)
        EXPECT_EQ(rtCmToPixels(c.cm), c.pixels) << double(c.cm);
}

TEST(RTCreateDefaultFont, ArialInTheDefaultCharacterSet)
{
    const std::unique_ptr<TFont> font = rtCreateDefaultFont();
    EXPECT_EQ(font->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(font->Charset(), DEFAULT_CHARSET);
}

// The Qt measurer at 96 pixels per inch has kerning off: a pair such as
// "AV" takes the sum of its letters, as the platform measured it.
TEST(RTRealMeasurer, AVAVIsTheSumOfItsLetters)
{
    rgSetDesignTextMeasurer(QtTextMeasurer::forResolution(96));
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-11);
    const int a = rtTextExtent(QStringLiteral("A"), font).width();
    const int v = rtTextExtent(QStringLiteral("V"), font).width();
    const QSize avav = rtTextExtent(QStringLiteral("AVAV"), font);
    rgSetDesignTextMeasurer(nullptr);
    EXPECT_GT(a, 0);
    EXPECT_EQ(avav.width(), 2 * a + 2 * v);
    EXPECT_GT(avav.height(), 0);
}

} // namespace

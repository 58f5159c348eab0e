// Text is measured with the pinned fonts, in whole pixels.
#include "platform/graphics/TFont.h"
#include "platform/print/FontFactory.h"
#include "platform/print/PinnedFonts.h"
#include "platform/print/QtTextMeasurer.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TFont measurerTestFont(const char *name, int size)
{
    TFont font;
    font.SetName(QString::fromLatin1(name));
    font.SetSize(size);
    return font;
}

} // namespace

TEST(QtTextMeasurer, ArialResolvesToLiberationSans)
{
    const QFont font = FontFactory::create(measurerTestFont("Arial", 10), 96);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(font.kerning());
    EXPECT_EQ(font.hintingPreference(), QFont::PreferFullHinting);
}

TEST(QtTextMeasurer, AMissingPinnedFontNamesThePackage)
{
    try {
        PinnedFonts::resolve(QStringLiteral("arial"), {QStringLiteral("DejaVu Sans")});
        FAIL() << "no error";
    } catch (const EFontNotFound &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("fonts-liberation"))) << qPrintable(e.Message());
    }
    EXPECT_EQ(PinnedFonts::resolve(QStringLiteral("Tahoma"), {}), QStringLiteral("Tahoma"))
        << "an unpinned family is taken as given";
}

TEST(QtTextMeasurer, CharactersAdvanceByWholePixelsAtAnyResolution)
{
    const TFont font = measurerTestFont("Arial", 10);
    for (int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        const QtTextMeasurer measurer(dpi);
        const int one = measurer.textWidth(font, QStringLiteral("W"));
        EXPECT_GT(one, 0);
        EXPECT_EQ(measurer.textWidth(font, QStringLiteral("WWWWWWWWWW")), 10 * one);
        // Kerning off: a kerned pair measures as its two letters.
        EXPECT_EQ(measurer.textWidth(font, QStringLiteral("AV")),
                  measurer.textWidth(font, QStringLiteral("A")) + measurer.textWidth(font, QStringLiteral("V")));
        EXPECT_TRUE(measurer.isScalable(font));
    }
    const int at96 = QtTextMeasurer(96).textWidth(font, QStringLiteral("Montant total"));
    const int at600 = QtTextMeasurer(600).textWidth(font, QStringLiteral("Montant total"));
    EXPECT_NEAR(at600, at96 * 6.25, at96 * 6.25 * 0.05) << "widths follow the resolution";
}

TEST(QtTextMeasurer, OneSharedMeasurerPerResolution)
{
    EXPECT_EQ(QtTextMeasurer::forResolution(600), QtTextMeasurer::forResolution(600));
    EXPECT_EQ(QtTextMeasurer::forResolution(0)->pixelsPerInch(), 96);
}

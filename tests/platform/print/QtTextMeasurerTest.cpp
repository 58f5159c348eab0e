// Text is measured with the pinned fonts, in whole pixels.
#include "platform/graphics/TFont.h"
#include "platform/print/FontFactory.h"
#include "platform/print/PinnedFonts.h"
#include "platform/print/QtTextMeasurer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <random>

namespace {

TFont measurerTestFont(const char *name, int size)
{
    TFont font;
    font.SetName(QString::fromLatin1(name));
    font.SetSize(size);
    return font;
}

} // namespace

// Needs Liberation Sans to be installed. Kerning must be off and hinting full, since the width
// checks below count on letters advancing by whole pixels, independently of their neighbours.
TEST(QtTextMeasurer, ArialResolvesToLiberationSans)
{
    const QFont font = FontFactory::create(measurerTestFont("Arial", 10), 96);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_FALSE(font.kerning());
    EXPECT_EQ(font.hintingPreference(), QFont::PreferFullHinting);
}

// The list passed in stands for the installed families, so the failure can be tried on a machine
// that has the fonts. The error must name the package to install, and the family is recognised in
// lower case too.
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

// Whole-pixel advances add up without remainder, so ten W's measure exactly ten times one W at
// each resolution.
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
    // 600 / 96 = 6.25 is the expected ratio. The 5 % margin is there because advances are rounded
    // to whole pixels at each resolution separately, so the widths cannot scale exactly.
    const int at96 = QtTextMeasurer(96).textWidth(font, QStringLiteral("Montant total"));
    const int at600 = QtTextMeasurer(600).textWidth(font, QStringLiteral("Montant total"));
    EXPECT_NEAR(at600, at96 * 6.25, at96 * 6.25 * 0.05) << "widths follow the resolution";
}

// Asking twice for a resolution must give the same measurer, not an equal one. A resolution of 0
// falls back to 96.
TEST(QtTextMeasurer, OneSharedMeasurerPerResolution)
{
    EXPECT_EQ(QtTextMeasurer::forResolution(600), QtTextMeasurer::forResolution(600));
    EXPECT_EQ(QtTextMeasurer::forResolution(0)->pixelsPerInch(), 96);
}

// Numbers are measured by their characters' advances once the font is
// known to lay them side by side: the widths are Qt's own.
TEST(QtTextMeasurer, NumbersMeasureAsQtLaysThemOut)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(47);
    const QString chars = QStringLiteral("0123456789 ,.-+") + QChar(0x00A0);
    for (const char *name : {"Arial", "Times New Roman", "Courier New"}) {
        for (int size : {8, 10, 13}) {
            for (int dpi : {96, 300, 600}) {
                for (bool bold : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 pt at %3, bold %4").arg(QLatin1String(name)).arg(size).arg(dpi).arg(bold).toStdString());
                    TFont font = measurerTestFont(name, size);
                    if (bold)
                        font.SetStyle(FontStyleBit(fsBold));
                    // One measurer serves all 60 texts of a font, so whatever it keeps from an
                    // earlier text must not change a later width.
                    const QtTextMeasurer measurer(dpi);
                    const QFontMetrics qt(FontFactory::create(font, dpi));
                    for (int i = 0; i < 60; ++i) {
                        QString text;
                        // Between 1 and 20 characters, since the remainder is 0 to 19; an empty
                        // text is not tried.
                        for (int n = int(random() % 20) + 1; n > 0; --n)
                            text += chars.at(qsizetype(random() % chars.size()));
                        ASSERT_EQ(measurer.textWidth(font, text), qt.horizontalAdvance(text)) << qPrintable(text);
                    }
                    // The euro sign is not among the characters drawn at random, so this text
                    // checks that a number mixed with another character still measures as Qt does.
                    EXPECT_EQ(measurer.textWidth(font, QStringLiteral("1 234,56 €")),
                              qt.horizontalAdvance(QStringLiteral("1 234,56 €")))
                        << "other characters are shaped";
                }
            }
        }
    }
}

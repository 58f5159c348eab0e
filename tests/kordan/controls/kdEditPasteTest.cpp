#include "kordan/controls/kdEditPaste.h"

#include <gtest/gtest.h>

TEST(kdEditPaste, TextMustConvertForTheTypeThenPassTheFilter)
{
    using K = TKDEditValueKind;
    using V = TKDPasteVerdict;
    const QString thousands = QString(QChar(0x00A0)); // the French settings' separator
    struct Case { const char *what; K kind; QString text; QString filter; TEditCharCase charCase; V verdict; };
    const Case cases[] = {
        {"number with thousand separators", K::Float, "1" + thousands + "234,5", "", ecNormal, V::Allowed},
        {"amount", K::Currency, "12,30", "", ecNormal, V::Allowed},
        {"thousands in an integer", K::Integer, "1" + thousands + "234", "", ecNormal, V::Incompatible},
        {"integer", K::Smallint, "-12", "", ecNormal, V::Allowed},
        {"decimals in an integer", K::Word, "1,5", "", ecNormal, V::Incompatible},
        {"point in a French number", K::Float, "1.5", "", ecNormal, V::Incompatible},
        {"date", K::Date, "14/12/2026", "", ecNormal, V::Allowed},
        {"not a date", K::Date, "demain", "", ecNormal, V::Incompatible},
        {"text", K::String, "n'importe quoi", "", ecNormal, V::Allowed},
        {"inside the filter", K::String, "ABBA", "AB", ecNormal, V::Allowed},
        {"outside the filter", K::String, "ABC", "AB", ecNormal, V::Filtered},
        {"filter in the edit's case", K::String, "abba", "AB", ecUpperCase, V::Allowed},
        // Conversion is checked before the filter.
        {"number outside the filter", K::Integer, "12", "0", ecNormal, V::Filtered},
        {"filter on a bad number", K::Integer, "x", "x", ecNormal, V::Incompatible},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdCheckPaste(c.kind, c.text, c.filter, c.charCase, TFormatSettings()), c.verdict) << c.what;
    EXPECT_EQ(kdPasteIncompatibleText(),
              "Impossible de coller dans le champ spécifié. Les données sont incompatibles.");
}

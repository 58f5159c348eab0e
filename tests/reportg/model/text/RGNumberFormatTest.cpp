// Number formatting of report fields: the section a value rounds with, the
// rounding kinds, the currency and words formats, and values that cannot be
// written; currency conversion and the "." conversions.
#include "reportg/model/text/RGNumberFormat.h"
#include "reportg/model/text/RGNumberToWords.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// French settings: "," decimals and the no-break space between thousands.
QString fr(const char *text)
{
    // The underscore makes the no-break space visible in the tables: "1_234,57 €" gets U+00A0
    // after the 1, while the plain space before the euro sign stays as typed.
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x00A0));
}

// The calls pass no settings, so the results rest on the program's own, which are French here.
TEST(RGFormatFloat, TableOfFormats)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    // The sign of the value picks the section, and the section sets how many decimals are kept.
    // With "0.00;0.0", -1.26 keeps one decimal: rounding down gives -1.3 and rounding up -1.2. The
    // second section writes no sign of its own, hence "1,3" and "1,2".
    struct Case {
        const char *format;
        TRGRoundKind kind;
        // The type must be long double: 1e4000 is finite in the 80-bit format but beyond the range
        // of a double. 1.125 has an exact binary form, so its rows test a true half.
        long double value;
        const char *expected;
        const char *why;
    } cases[] = {
        {"0.00", rgrkRoundOff, 1.125L, "1,13", "halves away from zero"},
        {"0.00", rgrkRoundOff, -1.125L, "-1,13", "halves away from zero"},
        {"0.00", rgrkRoundUp, 1.121L, "1,13", "towards plus infinity"},
        {"0.00", rgrkRoundUp, -1.129L, "-1,12", "towards plus infinity"},
        {"0.00", rgrkRoundDown, 1.129L, "1,12", "towards minus infinity"},
        {"0.00", rgrkRoundDown, -1.121L, "-1,13", "towards minus infinity"},
        {"#,##0", rgrkRoundUp, 1234.2L, "1_235", "no decimal point: rounded to an integer first"},
        {"0.00;0.0", rgrkRoundDown, -1.26L, "1,3", "a negative value rounds with the second section"},
        {"0.00;0.0", rgrkRoundUp, -1.26L, "1,2", "a negative value rounds with the second section"},
        {"0.0;0.00;0", rgrkRoundOff, 0, "0", "zero takes the third section"},
        {"0.0;;0", rgrkRoundDown, -1.24L, "-1,3", "an empty second section falls back to the first"},
        {"0.00 'a;b';0.0", rgrkRoundUp, 1.231L, "1,24 a;b", "a quoted ';' cuts nothing"},
        {"0.00 'a;b';0.0", rgrkRoundUp, -1.26L, "1,2", "a quoted ';' cuts nothing"},
        {"0 '.00'", rgrkRoundDown, 1.6L, "1 .00", "a quoted point is no decimal point"},
        {"0.0#", rgrkRoundUp, 2.001L, "2,01", "\"#\" counts as a decimal"},
        {"0.00E+00", rgrkRoundOff, 0.000123456L, "1,23E-04", "no rounding before an exponent"},
        {"0.00E+00", rgrkRoundUp, 123456, "1,23E+05", "no rounding before an exponent"},
        {"$", rgrkRoundUp, 1234.561L, "1_234,57 €", "currency decimals and format of the settings"},
        {"$", rgrkRoundDown, -0.019L, "-0,02 €", "currency decimals and format of the settings"},
        {"0.00", rgrkRoundOff, std::nanl(""), "NAN", "not a number"},
        {"0.00", rgrkRoundUp, inf, "INF", "infinite"},
        {"0.00;0.0", rgrkRoundDown, -inf, "-INF", "infinite"},
        {"$", rgrkRoundOff, inf, "INF", "infinite"},
        {"0.00", rgrkRoundOff, 1e4000L, "1E4000", "too large for the picture: the general form"},
        {"0.00 'abc", rgrkRoundOff, 1.5L, "1,50 abc", "an unclosed quote runs to the end"},
        {"'x;y", rgrkRoundOff, -2, "-x;y", "an unclosed quote runs to the end: one section"},
        {"", rgrkRoundOff, 1.5L, "2", "no picture: no decimal point, so an integer in the general form"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rgFormatFloat(QString::fromUtf8(c.format), c.kind, rgrcEuro, c.value), fr(c.expected))
            << c.format << " " << double(c.value) << ": " << c.why;
}

// The expected text comes from rgAmountInWords itself, so the first checks fix only the link
// between the two functions: rgrcEuro must act as true, rgrcNational as false.
TEST(RGFormatFloat, DoubleDollarIsTheAmountInWords)
{
    TFormatSettings fs;
    EXPECT_EQ(rgFormatFloat(QStringLiteral("$$"), rgrkRoundOff, rgrcEuro, 21, fs), rgAmountInWords(true, 21, fs));
    EXPECT_EQ(rgFormatFloat(QStringLiteral("$$"), rgrkRoundOff, rgrcNational, 21, fs),
              rgAmountInWords(false, 21, fs));
    // These two checks keep the comparisons above from holding for nothing, as they would if the
    // euro flag were ignored or both sides fell back to the plain "21".
    EXPECT_NE(rgAmountInWords(true, 21, fs), rgAmountInWords(false, 21, fs));
    EXPECT_NE(rgAmountInWords(true, 21, fs), QStringLiteral("21"));

    fs.LanguageId = 0x0413; // Dutch: no words
    EXPECT_EQ(rgFormatFloat(QStringLiteral("$$"), rgrkRoundOff, rgrcEuro, 21.5L, fs), QStringLiteral("21,5"));
}

TEST(RGFormatFloat, SettingsComeFromTheCaller)
{
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QLatin1Char(',');
    fs.CurrencyDecimals = 3;
    fs.CurrencyString = QStringLiteral("$");
    EXPECT_EQ(rgFormatFloat(QStringLiteral("#,##0.00"), rgrkRoundOff, rgrcEuro, 1234.5L, fs),
              QStringLiteral("1,234.50"));
    // Three decimals come from the settings, so 1.0001 rounds up to 1.001; with two it would be
    // 1.01. The "$" of the format asks for the currency form, the "$" of the result is
    // CurrencyString.
    EXPECT_EQ(rgFormatFloat(QStringLiteral("$"), rgrkRoundUp, rgrcEuro, 1.0001L, fs), QStringLiteral("1.001 $"));
}

TEST(RGTrimNumericFormat, DropsWhatSurroundsTheDigits)
{
    EXPECT_EQ(rgTrimNumericFormat(QStringLiteral("'Total : '#,##0.00 €")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(rgTrimNumericFormat(QStringLiteral("0")), QStringLiteral("0"));
    // Without a digit placeholder nothing is left. A null and an empty result both pass, since
    // QString compares them as equal.
    EXPECT_EQ(rgTrimNumericFormat(QStringLiteral("abc")), QString());
}

TEST(RGConvertCurrency, TableOfConversions)
{
    // National units for one euro: 655.957 / 6.55957 gives 100 euros, and 100 * 6.55957 = 655.957
    // is rounded to 655.96.
    const long double rate = 6.55957L;
    struct Case {
        TRGFieldCurrency source;
        TRGFieldCurrency target;
        // Gives the two relative currencies their meaning. In a national report,
        // rgfcReportCurrency is national and rgfcAntiReportCurrency is euro, so 10 of the latter
        // make 65.5957, rounded to 65.6.
        TRGReportCurrency report;
        long double value;
        long double expected;
    } cases[] = {
        {rgfcNational, rgfcEuro, rgrcEuro, 655.957L, 100},
        {rgfcEuro, rgfcNational, rgrcEuro, 100, 655.96L},
        {rgfcEuro, rgfcEuro, rgrcNational, 1.23456L, 1.23456L}, // same currency: unrounded
        // The report's currency is euro unless it is national.
        {rgfcReportCurrency, rgfcNational, rgrcEuro, 1, 6.56L},
        {rgfcReportCurrency, rgfcNational, rgrcNone, 1, 6.56L},
        {rgfcReportCurrency, rgfcNational, rgrcNational, 1.23456L, 1.23456L},
        {rgfcAntiReportCurrency, rgfcEuro, rgrcNational, 1.23456L, 1.23456L},
        {rgfcAntiReportCurrency, rgfcReportCurrency, rgrcNational, 10, 65.6L},
        {rgfcReportCurrency, rgfcAntiReportCurrency, rgrcNational, 10, 1.52L},
        {rgfcReportCurrency, rgfcAntiReportCurrency, rgrcEuro, -0.5L, -3.28L}, // halves away from zero
    };
    // The comparison is exact, so a rounded result must be the very long double that the literal
    // gives.
    for (const Case &c : cases)
        EXPECT_EQ(rgConvertCurrency(c.source, c.target, c.report, c.value, rate), c.expected)
            << int(c.source) << "->" << int(c.target) << " report " << int(c.report) << " " << double(c.value);
    // Going to euro divides by the rate, and a zero rate must raise instead of giving an infinite
    // amount.
    EXPECT_THROW(rgConvertCurrency(rgfcNational, rgfcEuro, rgrcEuro, 1, 0), EZeroDivide);
}

TEST(RGFloatPoint, PointWhateverTheSettingsAndTheyStayUntouched)
{
    const TFormatSettings before = FormatSettings();
    EXPECT_EQ(rgFloatToStrPoint(-1234.5L), QStringLiteral("-1234.5"));
    EXPECT_EQ(rgStrToFloatPoint(QStringLiteral("2.25")), 2.25L);
    // The comma is refused although it is the decimal separator of the program's settings.
    EXPECT_THROW(rgStrToFloatPoint(QStringLiteral("2,25")), EConvertError);
    EXPECT_EQ(FormatSettings().DecimalSeparator, before.DecimalSeparator);
    // One decimal, towards minus infinity: -0.01 goes down to -0.1, not to 0.
    EXPECT_EQ(rgRound(rgrkRoundDown, 1, -0.01L), -0.1L);
}

} // namespace

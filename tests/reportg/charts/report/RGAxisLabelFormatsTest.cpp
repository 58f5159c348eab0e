// The axis label formats: values formats stored with "," and "." whatever
// the user's separators, and the date-time format by span.
#include "reportg/charts/report/RGAxisLabelFormats.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Sets just the two separators the cases vary; the other members keep what the default constructor
// gives them.
TFormatSettings separators(QChar thousand, QChar decimal)
{
    TFormatSettings fs;
    fs.ThousandSeparator = thousand;
    fs.DecimalSeparator = decimal;
    return fs;
}

TEST(RGAxisLabelFormats, ValuesFormatShownAndStored)
{
    struct Case
    {
        QChar thousand;
        QChar decimal;
        QString stored;
        QString shown;
        const char *why;
    };
    // Each row is read both ways: stored to shown, then shown back to stored. Swapped separators
    // need a one-pass exchange: turning "," into "." and then "." into "," would make "#,##0.0"
    // come out as "#,##0,0".
    const Case cases[] = {
        {QLatin1Char(' '), QLatin1Char(','), QString(), QStringLiteral("# ##0,###"), "empty reads the default"},
        {QChar(0x00A0), QLatin1Char(','), QStringLiteral("0.00"), QString(QStringLiteral("0,00")), ""},
        {QLatin1Char('.'), QLatin1Char(','), QStringLiteral("#,##0.0"), QStringLiteral("#.##0,0"),
         "swapped separators are not turned twice"},
        {QLatin1Char(','), QLatin1Char('.'), QStringLiteral("#,##0.0"), QStringLiteral("#,##0.0"), "already so"},
    };
    for (const Case &c : cases) {
        const TFormatSettings fs = separators(c.thousand, c.decimal);
        EXPECT_EQ(rgShownValuesFormat(c.stored, fs), c.shown) << c.why;
        // The round trip is not exact for an empty format: its shown text comes back as the
        // default written out, "#,##0.###".
        const QString stored = c.stored.isEmpty() ? QStringLiteral("#,##0.###") : c.stored;
        EXPECT_EQ(rgStoredValuesFormat(c.shown, fs), stored) << c.why;
    }
}

TEST(RGAxisLabelFormats, DateTimeFormatBySpan)
{
    struct Case
    {
        double span;
        const char *format;
    };
    // Spans are in days: 30.0 / 86400 is thirty seconds and 1.0 / 1440 one minute. The format
    // changes at one minute, one day and three days, the lower bound belonging to the coarser
    // format. A negative span counts by its size, so -0.5 reads like 0.5.
    const Case cases[] = {
        {0, "hh:nn:ss"},          {30.0 / 86400, "hh:nn:ss"}, {1.0 / 1440, "hh:nn"}, {0.5, "hh:nn"},
        {1, "dd/mm hh:nn"},       {2.9, "dd/mm hh:nn"},       {3, "dd/mm/yyyy"},     {365, "dd/mm/yyyy"},
        {400, "mm/yyyy"},         {-0.5, "hh:nn"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rgDefaultDateTimeFormat(c.span), QString::fromLatin1(c.format)) << c.span;
}

} // namespace

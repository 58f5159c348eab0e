#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// Thursday 5 March 2026, 14:07:09.045.
const TDateTime kSample = EncodeDateTime(2026, 3, 5, 14, 7, 9, 45);

} // namespace

TEST(FormatDateTime, Specifiers)
{
    struct Case { const char *format; const char *expected; };
    const Case cases[] = {
        {"ddmmyy@hhmmss", "050326@140709"},
        {"dd/mm/yy - hh:mm:ss", "05/03/26 - 14:07:09"},
        {"d/m/yyyy", "5/3/2026"},
        {"yyyy-mm-dd", "2026-03-05"},
        {"y", "26"},
        {"ddd dddd", "jeu. jeudi"},
        {"mmm mmmm", "mars mars"},
        {"ddddd", "05/03/2026"},
        {"dddddd", "jeudi 5 mars 2026"},
        {"c", "05/03/2026 14:07:09"},
        {"", "05/03/2026 14:07:09"},
        {"t", "14:07"},              // "hh:mm": the m after h is minutes
        {"tt", "14:07:09"},
        {"h:n:s", "14:7:9"},
        {"mm", "03"},
        {"hh:mm", "14:07"},
        {"z zzz", "45 045"},
        {"h:nn am/pm", "2:07 pm"},
        {"hh:nn A/P", "02:07 P"},
        {"hh AMPM", "02 "},          // the settings' PM string is empty
        {"'le' dd \"à\" hh'h'nn", "le 05 à 14h07"},
        {"[x] dd", "[x] 05"},        // what is no specifier is copied
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), kSample), QString::fromUtf8(c.expected)) << c.format;
}

TEST(FormatDateTime, MidnightNoonAndSettings)
{
    const TDateTime midnight = EncodeDate(2026, 1, 2);
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), midnight), QStringLiteral("02/01/2026"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("h am/pm mmm mmmm"), midnight), QStringLiteral("12 am janv. janvier"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("h a/p"), midnight + 0.5), QStringLiteral("12 p"));
    TFormatSettings fs;
    fs.DateSeparator = QLatin1Char('-');
    fs.TimeSeparator = QLatin1Char('.');
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), kSample, fs), QStringLiteral("05-03-26 14.07"));
    EXPECT_EQ(DateToStr(kSample), QStringLiteral("05/03/2026"));
    EXPECT_EQ(TimeToStr(kSample), QStringLiteral("14:07:09"));
    // Out of the calendar: numbers only, never a crash.
    EXPECT_NO_THROW(FormatDateTime(QStringLiteral("dddd mmmm"), -700000));
}

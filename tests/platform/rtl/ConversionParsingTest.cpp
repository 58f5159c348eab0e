#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(StrToFloat, ReadsTheSettingsSeparatorOnly)
{
    struct Case { const char *text; long double value; };
    const Case good[] = {
        {"12,5", 12.5L}, {" -1,5e3 ", -1500}, {"1E-2", 0.01L}, {"+0,5", 0.5L}, {",5", 0.5L}, {"7", 7}, {"1e-99999", 0},
    };
    for (const Case &c : good)
        EXPECT_EQ(StrToFloat(QString::fromUtf8(c.text)), c.value) << c.text;

    const char *bad[] = {"", "   ", "abc", "12.5", "1 234,5", "1\u00A0234,5", "1,2,3", "1e", "--1", "1e99999", "12,5 €", ","};
    for (const char *text : bad) {
        long double v = 42;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(text), v)) << text;
        EXPECT_EQ(v, 42) << text;
    }
    try {
        StrToFloat(QStringLiteral("12.5"));
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12.5' n'est pas une valeur en virgule flottante correcte"));
    }
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(StrToFloat(QStringLiteral("12.5"), fs), 12.5L);
    EXPECT_THROW(StrToFloat(QStringLiteral("12,5"), fs), EConvertError);
}

TEST(StrToInt, DecimalAndHexadecimal)
{
    struct Case { const char *text; int value; };
    const Case good[] = {
        {"42", 42}, {"  -17", -17}, {"+3", 3}, {"$FF", 255}, {"$ffffffff", -1}, {"0x10", 16},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
    };
    for (const Case &c : good)
        EXPECT_EQ(StrToInt(QString::fromLatin1(c.text)), c.value) << c.text;

    const char *bad[] = {"", "2147483648", "-2147483649", "12 ", "1.5", "$", "abc", "$100000000", "- 1"};
    for (const char *text : bad)
        EXPECT_THROW(StrToInt(QString::fromLatin1(text)), EConvertError) << text;
    try {
        StrToInt(QStringLiteral("x"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'x' n'est pas une valeur entière correcte"));
    }
}

TEST(TwoDigitYears, WindowFollowsTheCurrentYear)
{
    struct Case { int currentYear; int year; int expected; };
    const Case cases[] = {
        {2026, 59, 2059}, {2026, 60, 1960}, {2026, 0, 2000}, {2026, 99, 1999},
        {2000, 60, 1960}, {2060, 59, 2059}, {2060, 60, 1960},
        {2061, 60, 2060}, {2061, 59, 2159}, {2099, 99, 2099},
    };
    const TFormatSettings fs;
    for (const Case &c : cases)
        EXPECT_EQ(ExpandTwoDigitYear(c.year, fs, c.currentYear), c.expected) << c.currentYear << " " << c.year;
    EXPECT_EQ(TwoDigitYearWindowForPivot(60, 2026), 66);
    TFormatSettings fixed;
    fixed.TwoDigitYearCenturyWindow = 50; // the platform's own default window
    EXPECT_EQ(ExpandTwoDigitYear(76, fixed, 2026), 1976);
    EXPECT_EQ(ExpandTwoDigitYear(75, fixed, 2026), 2075);
}

TEST(TwoDigitYearWindow, FollowsTheCurrentYear)
{
    struct Case
    {
        int year;
        int window; // two-digit years read from year - window
    };
    const Case cases[] = {
        {2026, 66}, // 60 -> 1960, 59 -> 2059
        {2060, 100}, // 60 -> 1960 still
        {2061, 1},  // 60 -> 2060
        {2000, 40},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TwoDigitYearWindowForPivot(60, c.year), c.window) << c.year;
}

TEST(StrToDateTime, OrderSeparatorsAndYears)
{
    int year = 0, m = 0, d = 0;
    DecodeDate(Date(), year, m, d);
    struct Case { const char *text; QDate date; QTime time; };
    // Two-digit cases hold for current years 2000 to 2060.
    const Case cases[] = {
        {"05/03/2026", {2026, 3, 5}, {}},
        {" 5/3/26 ", {2026, 3, 5}, {}},
        {"31/12/59", {2059, 12, 31}, {}},
        {"01/01/60", {1960, 1, 1}, {}},
        {"05/03", {year, 3, 5}, {}},
        {"05/03/2026 14:07:09", {2026, 3, 5}, {14, 7, 9}},
        {"05/03/2026 2:07 PM", {2026, 3, 5}, {14, 7}},
        {"14:07", {1899, 12, 30}, {14, 7}},
        {"05/03/1850 06:00", {1850, 3, 5}, {6, 0}},
    };
    for (const Case &c : cases) {
        const TDateTime v = StrToDateTime(QString::fromLatin1(c.text));
        EXPECT_EQ(DateTimeToQDateTime(v), QDateTime(c.date, c.time.isValid() ? c.time : QTime(0, 0))) << c.text;
    }
    const char *bad[] = {"", "abc", "31/02/2026", "32/01/2026", "05-03-2026", "05/03/2026 xx", "05/03/2026 25:00"};
    for (const char *text : bad)
        EXPECT_THROW(StrToDateTime(QString::fromLatin1(text)), EConvertError) << text;
    try {
        StrToDateTime(QStringLiteral("abc"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' n'est pas une date et heure correcte"));
    }
}

TEST(StrToDate, OrderComesFromTheShortDateFormat)
{
    TFormatSettings mdy;
    mdy.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    EXPECT_EQ(StrToDate(QStringLiteral("03/05/2026"), mdy), EncodeDate(2026, 3, 5));
    TFormatSettings ymd;
    ymd.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    ymd.DateSeparator = QLatin1Char('-');
    EXPECT_EQ(StrToDate(QStringLiteral("2026-03-05"), ymd), EncodeDate(2026, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral("59-12-31"), ymd), EncodeDate(2059, 12, 31));

    const char *bad[] = {"05/03/2026 14:00", "5", "05/13/2026", "05/03/2026 x"};
    for (const char *text : bad)
        EXPECT_THROW(StrToDate(QString::fromLatin1(text)), EConvertError) << text;
    try {
        StrToDate(QStringLiteral("5"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'5' n'est pas une date correcte"));
    }
}

TEST(StrToTime, HoursMinutesSecondsAndMarks)
{
    struct Case { const char *text; QTime time; };
    const Case cases[] = {
        {"14:07", {14, 7}}, {"14:07:09", {14, 7, 9}}, {"14:07:09,045", {14, 7, 9, 45}}, {"9", {9, 0}},
        {"2:07 PM", {14, 7}}, {"12:30 AM", {0, 30}}, {"12:30 pm", {12, 30}}, {"PM 1:00", {13, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateTimeToQDateTime(StrToTime(QString::fromLatin1(c.text))).time(), c.time) << c.text;
    const char *bad[] = {"", "25:00", "14:", "13:00 PM", "0:10 AM", "14:60", "14h07"};
    for (const char *text : bad)
        EXPECT_THROW(StrToTime(QString::fromLatin1(text)), EConvertError) << text;
    try {
        StrToTime(QStringLiteral("14h07"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'14h07' n'est pas une heure correcte"));
    }
}

TEST(Format, Specifiers)
{
    struct Case { const char *format; std::initializer_list<Variant> args; const char *expected; };
    const Case cases[] = {
        {"%d", {42}, "42"},
        {"[%5d]", {42}, "[   42]"},
        {"[%-5d]", {42}, "[42   ]"},
        {"%.5d", {-12}, "-00012"},
        {"%8.8x", {255}, "000000FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%u", {-1}, "4294967295"},
        {"%p", {255}, "000000FF"},
        {"%s et %s", {"a", "b"}, "a et b"},
        {"%.2s", {"abc"}, "ab"},
        {"[%4s]", {"ab"}, "[  ab]"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d|%-*.*d", {5, 42, 4, 3, 7}, "   42|007 "},
        {"%f", {1234.5}, "1234,50"},
        {"%.1f", {0.25}, "0,3"},
        {"%n", {1234.5}, "1\u00A0234,50"},
        {"%m", {1234.5}, "1\u00A0234,50 €"},
        {"%m", {Currency::fromRaw(-12345)}, "-1,23 €"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"%g", {1234.5}, "1234,5"},
        {"100 %%", {}, "100 %"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Format, BadFormatOrArgumentRaises)
{
    struct Case { const char *format; std::initializer_list<Variant> args; };
    const Case cases[] = {
        {"%d", {"abc"}}, {"%d", {}}, {"%f", {1}}, {"%s", {1}}, {"%z", {1}}, {"50 %", {}}, {"%d", {Variant::Null()}},
    };
    for (const Case &c : cases)
        EXPECT_THROW(Format(QString::fromLatin1(c.format), c.args), EConvertError) << c.format;
    try {
        Format(QStringLiteral("%d"), {"x"});
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Format '%d' incorrect ou incompatible avec l'argument"));
    }
}

TEST(AnsiCase, WesternLettersOfCp1252)
{
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("éèàçœšžÿ straße µ")), QStringLiteral("ÉÈÀÇŒŠŽŸ STRAßE µ"));
    EXPECT_EQ(AnsiLowerCase(QStringLiteral("ÉÀÇŒŸ ABC ×")), QStringLiteral("éàçœÿ abc ×"));
    EXPECT_EQ(AnsiCompareText(QStringLiteral("École"), QStringLiteral("éCOLE")), 0);
    EXPECT_NE(AnsiCompareText(QStringLiteral("école"), QStringLiteral("ecole")), 0);
    EXPECT_LT(AnsiCompareText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_LT(AnsiCompareText(QStringLiteral("é"), QStringLiteral("f")), 0); // by the alphabet, not the code
    EXPECT_NE(AnsiCompareStr(QStringLiteral("a"), QStringLiteral("A")), 0);
    EXPECT_EQ(AnsiCompareStr(QStringLiteral("Été"), QStringLiteral("Été")), 0);
}

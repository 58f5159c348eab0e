#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// "." and "," as separators keep the expected texts easy to read.
TFormatSettings dotted()
{
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QLatin1Char(',');
    return fs;
}

const QString nbsp(QChar(0x00A0));

} // namespace

TEST(FormatFloat, PicturesAsThePlatformLaysThemOut)
{
    struct Case { const char *format; long double value; const char *expected; };
    const Case cases[] = {
        {"0.00", 0.125L, "0.13"},   // exact half: away from zero
        {"0.00", -0.125L, "-0.13"},
        {"0.0", 0.25, "0.3"},
        {"0.00", 1.005, "1.00"},    // the double is just below 1.005
        {"0.00", 2.675L, "2.68"},   // the extended is close enough to round up
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0", 12, "12"},
        {"0.00;(0.00)", -12.5, "(12.50)"},
        {"0.00;(0.00);'zero'", 0, "zero"},
        {"0.00;;'zero'", -1, "-1.00"},     // empty negative section: first one with a minus
        {"##,###,##0.00 %;;0.00 %", 12.5, "12.50 %"},
        {"##,###,##0.00 %;;0.00 %", -1234.5, "-1,234.50 %"},
        {"##,###,##0.00 %;;0.00 %", 0, "0.00 %"},
        {"##,###,##0.00 %;;0.00 %", 123456789.125, "123,456,789.13 %"},
        {"#", 0, ""},
        {"#.##", 0.5, ".5"},
        {"0.###", 1.5, "1.5"},
        {"0.###", 2, "2"},
        {"00000", 42, "00042"},
        {"0", 1234567, "1234567"},
        {"00-00", 1234, "12-34"},
        {".00", 12.5, "12.50"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.0E-0", 12345, "1.2E4"},
        {"0.0e+000", -0.5, "-5.0e-001"},
        {"0.00", -0.001, "0.00"},          // rounds to zero: no "-0.00"
        {"0.00;-0.00;'nul'", -0.001, "nul"},
        {"'Total: '0.00", 3, "Total: 3.00"},
        {"\"x\"0", 5, "x5"},
        {"", 1.5, "1.5"},
        {";0", 1.5, "1.5"},
        {"0.00", 1e20, "1E20"},             // beyond 18 digits: general format
    };
    const TFormatSettings fs = dotted();
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, fs), QString::fromUtf8(c.expected))
            << c.format << " " << static_cast<double>(c.value);
}

TEST(FormatFloat, FrenchSeparatorsAndSpecialValues)
{
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1") + nbsp + QStringLiteral("234,50"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
}

TEST(FormatFloat, CurrencyIsExact)
{
    const TFormatSettings fs = dotted();
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.00"), Currency::fromRaw(12345), fs), QStringLiteral("1.23"));
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.00"), Currency::fromRaw(12350), fs), QStringLiteral("1.24"));
    EXPECT_EQ(FormatCurr(QStringLiteral("0.00;(0.00)"), Currency::fromRaw(-12350), fs), QStringLiteral("(1.24)"));
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.0000"), Currency::fromRaw(INT64_MAX), fs),
              QStringLiteral("922,337,203,685,477.5807"));
    EXPECT_EQ(CurrToStr(Currency::fromRaw(12345000), fs), QStringLiteral("1234.5"));
    EXPECT_EQ(CurrToStr(Currency::fromRaw(-5)), QStringLiteral("-0,0005"));
}

TEST(FloatToStr, FifteenDigitsThenExponent)
{
    struct Case { long double value; const char *expected; };
    const Case cases[] = {
        {0, "0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {123456789012345.0L, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.00001, "0.00001"},
        {0.0000015, "1.5E-6"},
        {-1e-7, "-1E-7"},
    };
    const TFormatSettings fs = dotted();
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStr(c.value, fs), QString::fromLatin1(c.expected)) << static_cast<double>(c.value);
    EXPECT_EQ(FloatToStr(3.14L), QStringLiteral("3,14"));
}

TEST(FloatToStrF, EachFormat)
{
    struct Case { long double value; TFloatFormat format; int precision; int digits; const char *expected; };
    const Case cases[] = {
        {1234.5678, ffFixed, 15, 2, "1234.57"},
        {1234.5678, ffNumber, 15, 2, "1,234.57"},
        {-1234.5678, ffNumber, 15, 0, "-1,235"},
        {1.23456, ffFixed, 3, 4, "1.2300"},   // precision first, then the decimals
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {-0.00012, ffExponent, 3, 0, "-1.20E-4"},
        {0, ffExponent, 3, 2, "0.00E+00"},
        {1234.5678, ffGeneral, 4, 0, "1235"},
        {12345.678, ffGeneral, 4, 2, "1.235E04"},
        {-0.001, ffFixed, 15, 2, "0.00"},
    };
    const TFormatSettings fs = dotted();
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits, fs), QString::fromLatin1(c.expected))
            << static_cast<double>(c.value) << " " << c.format;
}

TEST(FloatToStrF, CurrencyPlacements)
{
    TFormatSettings fs; // French: "1 €" and "-1 €"
    EXPECT_EQ(FloatToStrF(0.5, ffCurrency, 15, 2, fs), QStringLiteral("0,50 €"));
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, fs), QStringLiteral("-1") + nbsp + QStringLiteral("234,50 €"));
    fs.CurrencyString = QStringLiteral("$");
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 0;
    EXPECT_EQ(FloatToStrF(2, ffCurrency, 15, 2, fs), QStringLiteral("$2,00"));
    EXPECT_EQ(FloatToStrF(-2, ffCurrency, 15, 2, fs), QStringLiteral("($2,00)"));
    fs.NegCurrFormat = 15;
    EXPECT_EQ(CurrToStrF(Currency::fromInt(-2), ffCurrency, 1, fs), QStringLiteral("(2,0 $)"));
}

namespace {

// The 18 digits as the C library prints them: what the digits were always
// read from.
DecimalDigits printedDigits(long double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    const char *e = std::strchr(buf, 'e');
    d.digits.push_back(buf[0]);
    d.digits.append(static_cast<const char *>(buf + 2), e);
    d.exponent = std::atoi(e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

} // namespace

// Amounts are turned into digits without the C library: every value gives
// the digits it prints, exact halves (to even) and carries included.
TEST(DecimalDigits, ExtendedDigitsAsTheLibraryPrintsThem)
{
    std::vector<long double> values = {0.01L, 0.1L, 1, 10, 1e17L, 1e18L, 9.999999999999999999e17L, 0.285, 2.675L,
                                       0.0099999999999999999L, 99.99999999999999999995L, 0.5L, 2.5L, 1234.565L};
    std::mt19937_64 random(47);
    for (int i = 0; i < 20000; ++i) {
        const long long cents = static_cast<long long>(random() % 100000000);
        values.push_back(cents / 100.0L);
        values.push_back(cents / 100.0);
        values.push_back(cents * 0.37 + 1);
        values.push_back(std::pow(10.0L, std::uniform_real_distribution<double>(-3, 19)(random)));
        // Dyadic values with 19 digits or more: exact halves of the 18th.
        values.push_back(std::ldexp(static_cast<long double>(random() | (1ULL << 63)), -1 - int(random() % 70)));
    }
    const size_t count = values.size();
    for (size_t i = 0; i < count; ++i) {
        values.push_back(-values[i]);
        values.push_back(std::nextafter(values[i], 0.0L));
        values.push_back(std::nextafter(values[i], 1e30L));
    }
    int wrong = 0;
    for (long double value : values) {
        const DecimalDigits got = DecimalDigits::fromExtended(value, 18, 9999);
        const DecimalDigits printed = printedDigits(value);
        if (got.digits != printed.digits || got.exponent != printed.exponent || got.negative != printed.negative) {
            if (++wrong <= 5)
                ADD_FAILURE() << double(value) << ": " << got.digits << "e" << got.exponent << " instead of "
                              << printed.digits << "e" << printed.exponent;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Extended values to and from their 10 bytes, bit for bit.
#include "platform/rtl/Extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The bytes a value must have, worked out by arithmetic rather than from its
// memory image: significand scaled to 64 bits, exponent biased by 16383.
ExtendedBytes bytesByArithmetic(long double value)
{
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int biased = exponent - 1 + 16383;
    ExtendedBytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[size_t(i)] = std::uint8_t(significand >> (8 * i));
    bytes[8] = std::uint8_t(biased);
    bytes[9] = std::uint8_t((biased >> 8) | (std::signbit(value) ? 0x80 : 0));
    return bytes;
}

ExtendedBytes bytesOf(std::uint64_t significand, std::uint16_t signAndExponent)
{
    ExtendedBytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[size_t(i)] = std::uint8_t(significand >> (8 * i));
    bytes[8] = std::uint8_t(signAndExponent);
    bytes[9] = std::uint8_t(signAndExponent >> 8);
    return bytes;
}

} // namespace

TEST(Extended, NormalValuesHaveTheirArithmeticBytes)
{
    for (long double v : {6.55957L, -6.55957L, 1.0L, 0.1L, 5e-301L, 1e4000L, -123456789.125L}) {
        SCOPED_TRACE(double(v));
        EXPECT_EQ(ExtendedToBytes(v), bytesByArithmetic(v));
        EXPECT_EQ(ExtendedFromBytes(bytesByArithmetic(v)), v);
    }
    // 1.0: integer bit set, exponent 16383.
    EXPECT_EQ(ExtendedToBytes(1.0L), bytesOf(0x8000000000000000ULL, 0x3FFF));
}

TEST(Extended, SpecialValuesKeepEveryBit)
{
    struct Case {
        const char *what;
        ExtendedBytes bytes;
    };
    const Case cases[] = {
        {"+0", bytesOf(0, 0)},
        {"-0", bytesOf(0, 0x8000)},
        {"smallest denormal", bytesOf(1, 0)},
        {"largest denormal", bytesOf(0x7FFFFFFFFFFFFFFFULL, 0)},
        {"largest value", bytesOf(0xFFFFFFFFFFFFFFFFULL, 0x7FFE)},
        {"+infinity", bytesOf(0x8000000000000000ULL, 0x7FFF)},
        {"-infinity", bytesOf(0x8000000000000000ULL, 0xFFFF)},
        {"quiet NaN", bytesOf(0xC000000000000000ULL, 0x7FFF)},
        {"NaN with a payload", bytesOf(0xC000000000012345ULL, 0xFFFF)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExtendedToBytes(ExtendedFromBytes(c.bytes)), c.bytes);
    }
    EXPECT_TRUE(std::signbit(ExtendedFromBytes(cases[1].bytes)));
    EXPECT_EQ(ExtendedFromBytes(cases[2].bytes), std::numeric_limits<long double>::denorm_min());
    EXPECT_EQ(ExtendedFromBytes(cases[4].bytes), std::numeric_limits<long double>::max());
    EXPECT_EQ(ExtendedFromBytes(cases[6].bytes), -std::numeric_limits<long double>::infinity());
    EXPECT_TRUE(std::isnan(ExtendedFromBytes(cases[7].bytes)));
}

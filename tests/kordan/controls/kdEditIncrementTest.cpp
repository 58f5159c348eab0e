#include "kordan/controls/kdEditIncrement.h"

#include <gtest/gtest.h>

TEST(kdEditIncrement, DatesMoveByWholeUnits)
{
    using D = TKDIncrementDate;
    struct Case { const char *what; TDateTime date; long double step; D kind; TDateTime expected; };
    const Case cases[] = {
        {"a month from the 31st", EncodeDate(2026, 1, 31), 1, D::kdidMonth, EncodeDate(2026, 2, 28)},
        {"back a month", EncodeDate(2026, 3, 31), -1, D::kdidMonth, EncodeDate(2026, 2, 28)},
        {"over the year end", EncodeDate(2025, 12, 31), 13, D::kdidMonth, EncodeDate(2027, 1, 31)},
        {"back over the year start", EncodeDate(2026, 1, 15), -2, D::kdidMonth, EncodeDate(2025, 11, 15)},
        {"month end", EncodeDate(2026, 1, 15), 1, D::kdidMonthEnd, EncodeDate(2026, 2, 28)},
        {"month end, leap year", EncodeDate(2024, 1, 1), 1, D::kdidMonthEnd, EncodeDate(2024, 2, 29)},
        {"year from 29 February", EncodeDate(2024, 2, 29), 1, D::kdidYear, EncodeDate(2025, 2, 28)},
        {"day back over the year", EncodeDate(2026, 1, 1), -1, D::kdidDay, EncodeDate(2025, 12, 31)},
        // Steps are truncated to whole units.
        {"fraction of a day", EncodeDate(2026, 1, 1), 1.9L, D::kdidDay, EncodeDate(2026, 1, 2)},
        {"negative fraction", EncodeDate(2026, 1, 1), -1.5L, D::kdidDay, EncodeDate(2025, 12, 31)},
        {"less than a unit", EncodeDate(2026, 1, 1), 0.5L, D::kdidMonth, EncodeDate(2026, 1, 1)},
        {"time kept", EncodeDateTime(2026, 1, 31, 10, 30, 0, 0), 1, D::kdidMonth,
         EncodeDateTime(2026, 2, 28, 10, 30, 0, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateTimeToQDateTime(kdIncrementDate(c.date, false, c.step, c.kind)), DateTimeToQDateTime(c.expected)) << c.what;
}

TEST(kdEditIncrement, EmptyDateStartsTheTwoDigitYearWindow)
{
    EXPECT_EQ(kdIncrementDate(0, true, 1, TKDIncrementDate::kdidDay), EncodeDate(1960, 1, 1));
    EXPECT_EQ(kdIncrementDate(0, true, -1, TKDIncrementDate::kdidMonth), EncodeDate(1960, 1, 1));
    EXPECT_EQ(kdIncrementDate(0, true, 1, TKDIncrementDate::kdidYear, 1950), EncodeDate(1950, 1, 1));
    // 30/12/1899 is a date like another when the text holds it.
    EXPECT_EQ(kdIncrementDate(0, false, 1, TKDIncrementDate::kdidDay), 1);
}

TEST(kdEditIncrement, NumbersMoveInTenThousandths)
{
    struct Case { std::int64_t raw; long double step; std::int64_t expected; };
    const Case cases[] = {
        {15000, 0.1L, 16000},
        {123456, -20, -76544},
        {0, 0.00015L, 2},   // a step finer than 1/10000 rounds, halves to even
        {0, 0.00005L, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdIncrementNumber(Currency::fromRaw(c.raw), c.step).raw(), c.expected) << c.raw;
}

TEST(kdEditIncrement, KindsAndSelections)
{
    EXPECT_EQ(kdIncrementKindOf(1), kdikIncrement);
    EXPECT_EQ(kdIncrementKindOf(-0.5L), kdikDecrement);
    EXPECT_EQ(kdIncrementKindOf(0), kdikDecrement);

    using K = TKDEditValueKind;
    for (const K k : {K::Smallint, K::Integer, K::Word, K::Float, K::Currency, K::Date, K::DateTime})
        EXPECT_TRUE(kdIsIncrementable(k)) << int(k);
    for (const K k : {K::Time, K::String, K::BCD, K::Largeint, K::Other})
        EXPECT_FALSE(kdIsIncrementable(k)) << int(k);

    using D = TKDIncrementDate;
    struct Case { bool spinUsed; D kind; TKDTextSelection selection; };
    const Case cases[] = {
        {false, D::kdidYear, {0, 1}},
        {true, D::kdidDay, {0, 2}},
        {true, D::kdidMonth, {3, 2}},
        {true, D::kdidMonthEnd, {3, 2}},
        {true, D::kdidYear, {6, 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdDatePartSelection(c.spinUsed, c.kind), c.selection) << c.spinUsed << int(c.kind);
}

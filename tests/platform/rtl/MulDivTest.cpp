// MulDiv keeps the platform's meaning: a 64-bit product, halves rounded away
// from zero, -1 for a zero divisor or a result out of range.
#include "platform/rtl/MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct MulDivCase
{
    int number;
    int numerator;
    int denominator;
    int expected;
    const char *note;
};

class MulDivTable : public testing::TestWithParam<MulDivCase>
{
};

TEST_P(MulDivTable, GivesThePlatformsAnswer)
{
    const MulDivCase &c = GetParam();
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected) << c.note;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MulDivTable,
    testing::Values(MulDivCase{100, 96, 600, 16, "100 printer pixels at 600 dpi"},
                    MulDivCase{3, 1, 2, 2, "1.5 rounds up"},
                    MulDivCase{-3, 1, 2, -2, "-1.5 rounds away from zero"},
                    MulDivCase{3, -1, 2, -2, "a negative numerator"},
                    MulDivCase{-3, -1, -2, -2, "three signs"},
                    MulDivCase{4, 1, 3, 1, "1.33 rounds down"},
                    MulDivCase{5, 1, 3, 2, "1.67 rounds up"},
                    MulDivCase{7, 5, 0, -1, "a zero divisor"},
                    MulDivCase{0, 5, 0, -1, "zero over zero"},
                    MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX, "the product needs 64 bits"},
                    MulDivCase{INT_MAX, 2, 1, -1, "a result above the range"},
                    MulDivCase{INT_MIN, 1, 1, INT_MIN, "the smallest integer stays"},
                    MulDivCase{INT_MIN, -1, 1, -1, "its opposite is out of range"},
                    MulDivCase{4961, 2, 3, 3307, "two thirds of a page width"}));

} // namespace

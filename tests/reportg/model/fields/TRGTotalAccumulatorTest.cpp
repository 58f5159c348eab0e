// The arithmetic of a total: the eight operations over numbers, dates and
// texts, nulls counted as 0, and minimum and maximum starting from the first
// value accumulated.
#include "reportg/model/fields/TRGTotalAccumulator.h"
#include "reportg/model/base/TRGData.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using accNumber = std::optional<long double>;
// Stands for a missing value in the tables. It becomes the type's null marker and not 0, so it is
// the accumulator that has to turn it into 0.
const accNumber accNull = std::nullopt;

// The total's value after stepping a fresh (null) total over values.
TRGData accRun(TRGOperation operation, TRGDataType type, const std::vector<accNumber> &values,
               const std::vector<long double> &weights = {})
{
    TRGTotalAccumulator accumulator;
    // The running value belongs to the caller, while the accumulator keeps the count and the sums.
    // Both must start fresh together.
    TRGData total = TRGData::null(type);
    for (size_t i = 0; i < values.size(); ++i) {
        TRGData incoming = TRGData::null(type);
        if (values[i]) {
            // Dates have a member of their own, a double, while numbers and currencies share the
            // long double one.
            if (type == rgdtDateTime)
                incoming.DateTime = double(*values[i]);
            else
                incoming.Extended = *values[i];
        }
        // A value without a weight gets 0. The cases for the other operations give no weights at
        // all.
        accumulator.Step(operation, total, incoming, i < weights.size() ? weights[i] : 0);
    }
    return total;
}

TEST(TRGTotalAccumulator, NumbersByOperation)
{
    struct Case {
        const char *name;
        TRGOperation operation;
        std::vector<accNumber> values;
        std::vector<long double> weights;
        // Compared exactly, so the cases are chosen to come out even. For the variance the mean is
        // 5, the squared distances add up to 32, and 32 / 8 is 4, with 2 as its root. The weighted
        // average is (10 * 1 + 20 * 3) / 4 = 17.5.
        long double expected;
    } cases[] = {
        {"sum skips nothing, null is 0", rgoSum, {10, accNull, 5}, {}, 15},
        {"count counts nulls", rgoCount, {10, accNull, 5}, {}, 3},
        {"average over a null", rgoAverage, {10, accNull, 5}, {}, 5},
        {"minimum", rgoMin, {7, 3, 9}, {}, 3},
        {"minimum with a null counts it as 0", rgoMin, {7, accNull, 3}, {}, 0},
        {"positive minimum from the first value", rgoMin, {4, 2, 6}, {}, 2},
        // Not 0: the maximum starts from the first value, not from a null total at 0.
        {"negative maximum", rgoMax, {-4, -2}, {}, -2},
        {"maximum", rgoMax, {4, 2}, {}, 4},
        {"maximum with a null counts it as 0", rgoMax, {-4, accNull, -2}, {}, 0},
        {"variance (population)", rgoVariance, {2, 4, 4, 4, 5, 5, 7, 9}, {}, 4},
        {"standard deviation", rgoStandardDeviation, {2, 4, 4, 4, 5, 5, 7, 9}, {}, 2},
        {"deviation of one value", rgoStandardDeviation, {3}, {}, 0},
        {"weighted average", rgoWeightedAverage, {10, 20}, {1, 3}, 17.5L},
        {"weighted average, null value is 0", rgoWeightedAverage, {10, accNull}, {1, 1}, 5},
    };
    for (const Case &c : cases) {
        for (TRGDataType type : {rgdtNumeric, rgdtCurrency}) {
            SCOPED_TRACE(std::string(c.name) + (type == rgdtNumeric ? " / numeric" : " / currency"));
            // Counting does not work on a total of currency type: the values 10, null and 5 give 3
            // as a number but 0 as a currency.
            const long double expected = (type == rgdtCurrency && c.operation == rgoCount) ? 0 : c.expected;
            EXPECT_EQ(accRun(c.operation, type, c.values, c.weights).Extended, expected);
        }
    }
}

TEST(TRGTotalAccumulator, WeightsSummingToZeroKeepTheValue)
{
    TRGTotalAccumulator accumulator;
    TRGData total = TRGData::null(rgdtNumeric);
    // With a weight of 0 the average would be 0 / 0, so the step leaves the total untouched.
    accumulator.Step(rgoWeightedAverage, total, TRGData::numeric(10), 0);
    EXPECT_TRUE(rgIsNullExtended(total.Extended)) << "a null total stays null";

    // A value set by hand, which shows that the total is kept and not merely left null or set to
    // 0.
    total = TRGData::numeric(42);
    accumulator.Clear();
    accumulator.Step(rgoWeightedAverage, total, TRGData::numeric(10), 0);
    accumulator.Step(rgoWeightedAverage, total, TRGData::numeric(20), 0);
    EXPECT_EQ(total.Extended, 42);
}

TEST(TRGTotalAccumulator, RunsInExtendedPrecision)
{
    // 1 + 2^-60 is lost in a double, kept in 80 bits.
    const long double tiny = 1.0L / (1ULL << 60);
    EXPECT_EQ(accRun(rgoSum, rgdtNumeric, {1, tiny}).Extended, 1 + tiny);
    // The sum is 2 + 2^-59 and half of it is 1 + 2^-60, so both the sum and the division must keep
    // the last bits.
    EXPECT_EQ(accRun(rgoAverage, rgdtNumeric, {1, 1 + 2 * tiny}).Extended, 1 + tiny);
}

TEST(TRGTotalAccumulator, Dates)
{
    struct Case {
        const char *name;
        TRGOperation operation;
        // Dates are day numbers with the time as a fraction, so 46000.5 is noon. Sums and averages
        // work on these plain numbers.
        std::vector<accNumber> values;
        double expected;
    } cases[] = {
        {"minimum", rgoMin, {46000.5, 45000.25, 47000}, 45000.25},
        {"maximum", rgoMax, {46000.5, 45000.25, 47000}, 47000},
        {"a null date is 30/12/1899", rgoMin, {46000, accNull}, 0},
        {"sum", rgoSum, {1.5, 2.25}, 3.75},
        {"average", rgoAverage, {46000, 46002}, 46001},
        {"weighted average", rgoWeightedAverage, {10, 20}, 0}, // no weights: stays null
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRGData total = accRun(c.operation, rgdtDateTime, c.values);
        // No weights are passed, so they sum to 0 and the total stays null. Null needs its own
        // test, and the 0 in that row of the table is not used.
        if (c.operation == rgoWeightedAverage)
            EXPECT_TRUE(rgIsNullDateTime(total.DateTime));
        else
            EXPECT_EQ(total.DateTime, c.expected);
    }
}

TEST(TRGTotalAccumulator, Texts)
{
    struct Case {
        TRGOperation operation;
        std::vector<std::optional<QString>> values;
        // A sum of texts joins them in the order they come, and a missing one adds nothing: A,
        // none, C gives AC.
        QString expected;
    } cases[] = {
        {rgoSum, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("ABC")},
        {rgoMin, {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}, QStringLiteral("A")},
        {rgoMax, {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}, QStringLiteral("C")},
        {rgoSum, {QStringLiteral("A"), std::nullopt, QStringLiteral("C")}, QStringLiteral("AC")},
        // A missing text is an empty one, which sorts first.
        {rgoMin, {QStringLiteral("B"), std::nullopt}, QString()},
        // Average of texts is refused by the total's setters; a loaded one keeps its first text.
        {rgoAverage, {QStringLiteral("B"), QStringLiteral("A")}, QStringLiteral("B")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.operation));
        TRGTotalAccumulator accumulator;
        TRGData total = TRGData::null(rgdtAlphanumeric);
        for (const auto &text : c.values)
            accumulator.Step(c.operation, total, TRGData::alphanumeric(text));
        // A total that took an empty text must hold that empty text and not be missing. The check
        // also guards the dereference below.
        ASSERT_TRUE(total.Text.has_value());
        EXPECT_EQ(*total.Text, c.expected);
    }
}

TEST(TRGTotalAccumulator, ClearStartsTheSumsAgain)
{
    TRGTotalAccumulator accumulator;
    TRGData total = TRGData::null(rgdtNumeric);
    accumulator.Step(rgoAverage, total, TRGData::numeric(10));
    // Clears the count and the sums only. The total is the caller's and is set back to null
    // separately below.
    accumulator.Clear();
    EXPECT_EQ(accumulator.Count(), 0u);
    EXPECT_EQ(accumulator.Sum(), 0);
    total = TRGData::null(rgdtNumeric);
    accumulator.Step(rgoAverage, total, TRGData::numeric(4));
    // One value, 4, over a count of 1. Sums left from the first run would give (10 + 4) / 2 = 7.
    EXPECT_EQ(total.Extended, 4);
    EXPECT_EQ(accumulator.Count(), 1u);
}

TEST(TRGTotalAccumulator, OtherTypesAreLeftAlone)
{
    TRGTotalAccumulator accumulator;
    // A list box value has a code and a wording instead of a number, a date or a plain text. The
    // step neither changes the total nor counts the value.
    TRGData total = TRGData::listBox(QStringLiteral("C"), QStringLiteral("W"));
    accumulator.Step(rgoSum, total, TRGData::listBox(QStringLiteral("D"), QStringLiteral("X")));
    EXPECT_EQ(total.Code, QStringLiteral("C"));
    EXPECT_EQ(accumulator.Count(), 0u);
}

} // namespace

/*
 * Folds one incoming value at a time into a total that the caller owns. Step picks the arithmetic
 * by the total's type, turns nulls into 0 and writes the result back. The average-like operations
 * recompute their result from the running sums, whose meaning depends on the operation, so Clear
 * has to come between runs and before another operation uses them.
 */
#include "TRGTotalAccumulator.h"

#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/TRGData.h"

#include <cmath>

void TRGTotalAccumulator::Clear()
{
    // The total's own value is not touched here; its owner resets it alongside, as
    // TRGTotalField::ResetValue does.
    m_count = 0;
    m_sum = 0;
    m_sumOfSquares = 0;
}

void TRGTotalAccumulator::Step(TRGOperation operation, TRGData &value, const TRGData &incoming, long double weight)
{
    switch (value.DataType) {
    case rgdtAlphanumeric:
        stepText(operation, value, incoming);
        break;
    case rgdtNumeric:
    case rgdtCurrency: {
        const bool isNull = rgIsNullExtended(value.Extended);
        long double result = isNull ? 0 : value.Extended;
        // A null therefore takes part as 0: the minimum of 5 and null is 0.
        const long double v = rgIsNullExtended(incoming.Extended) ? 0 : incoming.Extended;
        if (stepNumber(operation, result, isNull, v, weight, value.DataType == rgdtNumeric))
            value.Extended = result;
        break;
    }
    case rgdtDateTime: {
        const bool isNull = rgIsNullDateTime(value.DateTime);
        long double result = isNull ? 0 : value.DateTime;
        const long double v = rgIsNullDateTime(incoming.DateTime) ? 0 : incoming.DateTime;
        if (operation == rgoSum) {
            // Dates add in 64-bit arithmetic.
            value.DateTime = (isNull ? 0.0 : value.DateTime) + double(v);
            break;
        }
        if (stepNumber(operation, result, isNull, v, weight, false))
            value.DateTime = double(result);
        break;
    }
    default:
        break;
    }
}

bool TRGTotalAccumulator::stepNumber(TRGOperation operation, long double &result, bool resultIsNull,
                                     long double incoming, long double weight, bool numeric)
{
    switch (operation) {
    case rgoSum:
        result += incoming;
        break;
    case rgoMin:
        if (resultIsNull || incoming < result)
            result = incoming;
        break;
    case rgoMax:
        // From the first value, so that a maximum of negative values is one of them.
        if (resultIsNull || incoming > result)
            result = incoming;
        break;
    case rgoCount:
        // Counts steps, not values: a null incoming value adds 1 too.
        if (numeric)
            result += 1;
        break;
    case rgoAverage:
    case rgoStandardDeviation:
    case rgoVariance: {
        // The count was just incremented, so it is never 0 below.
        ++m_count;
        m_sum += incoming;
        if (operation == rgoAverage) {
            result = m_sum / m_count;
            break;
        }
        // One-pass population variance.
        m_sumOfSquares += incoming * incoming;
        // For 2 and 6 the sums are 8 and 40, so the variance is (40 - 64 / 2) / 2 = 4 and the
        // standard deviation 2.
        const long double variance = (m_sumOfSquares - m_sum * m_sum / m_count) / m_count;
        // Rounding can bring the difference just below 0, where the square root would be NaN.
        if (operation == rgoVariance)
            result = variance;
        else
            result = variance < 0 ? 0 : std::sqrt(variance);
        break;
    }
    case rgoWeightedAverage:
        // Value 10 with weight 1, then 20 with weight 3, gives 70 / 4 = 17.5. The sums keep a step
        // even when the total is left as it was.
        m_sumOfSquares += weight * incoming;
        m_sum += weight;
        // While the weights sum to 0 the total keeps its value, null included.
        if (m_sum == 0)
            return false;
        result = m_sumOfSquares / m_sum;
        break;
    }
    return true;
}

void TRGTotalAccumulator::stepText(TRGOperation operation, TRGData &value, const TRGData &incoming)
{
    const QString source = incoming.text();
    switch (operation) {
    case rgoSum:
        value.Text = value.text() + source;
        break;
    case rgoMin:
        // An equal text does not replace the one held.
        if (!value.Text || AnsiCompareStr(source, *value.Text) < 0)
            value.Text = source;
        break;
    case rgoMax:
        if (!value.Text || AnsiCompareStr(source, *value.Text) > 0)
            value.Text = source;
        break;
    default:
        // The other operations keep the text, or take the source's first one.
        if (!value.Text)
            value.Text = source;
        break;
    }
}

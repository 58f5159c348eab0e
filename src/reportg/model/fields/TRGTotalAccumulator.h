#pragma once
// The running state of a total between two resets (count and two sums) and
// one step of its operation on the total's value. All arithmetic runs in
// 80-bit extended precision; dates are stored back as 64-bit numbers. A
// numeric, currency or date step allocates nothing.
#include "RGTotalKinds.h"

#include <cstdint>

class TRGData;

class TRGTotalAccumulator
{
public:
    // Count, Sum and SumOfSquares back to 0.
    void Clear();

    // Steps value (the total's own value, of the total's type) by
    // operation with incoming, a value of the same type: a null number or
    // date counts as 0, a missing text as empty. weight is used by the
    // weighted average only; while the weights sum to 0 the value stays
    // as it was. A null total takes the first value as its
    // minimum or maximum. Totals of other types are left as they are.
    void Step(TRGOperation operation, TRGData &value, const TRGData &incoming, long double weight = 0);

    // Values accumulated by the average-like operations since the last reset.
    std::uint32_t Count() const { return m_count; }
    // The sum of values; for a weighted average the sum of weights.
    long double Sum() const { return m_sum; }
    // The sum of squared values; for a weighted average the sum of weight
    // times value.
    long double SumOfSquares() const { return m_sumOfSquares; }

private:
    // False when the value stays as it was.
    bool stepNumber(TRGOperation operation, long double &result, bool resultIsNull, long double incoming,
                    long double weight, bool numeric);
    void stepText(TRGOperation operation, TRGData &value, const TRGData &incoming);

    std::uint32_t m_count = 0;
    long double m_sum = 0;
    long double m_sumOfSquares = 0;
};

#pragma once
// A number as the platform's formatting routines see it: 0.d1d2d3... x 10^exponent,
// with its significant decimal digits and no trailing zero (none at all for zero).
#include "Currency.h"

#include <string>

struct DecimalDigits
{
    bool negative = false;
    int exponent = 0;
    std::string digits;

    bool isZero() const { return digits.empty(); }

    // Keeps at most `precision` significant digits and at most `decimals` digits
    // after the point. An extended value is first taken to 18 significant digits
    // (nearest), then rounded on those decimal digits with halves away from zero,
    // as the platform does: 0.285 (a double just below) gives 0.28, 2.675L gives 2.68.
    static DecimalDigits fromExtended(long double value, int precision, int decimals);
    // Exact: a Currency holds at most 19 digits, four of them decimals.
    static DecimalDigits fromCurrency(Currency value, int precision, int decimals);

private:
    void round(int precision, int decimals);
};

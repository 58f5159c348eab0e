#include "DecimalDigits.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>

DecimalDigits DecimalDigits::fromExtended(long double value, int precision, int decimals)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    if (value != 0) {
        // "d.ddddddddddddddddde+X": 18 significant digits.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
        const char *e = buf;
        while (*e && *e != 'e')
            ++e;
        d.digits.push_back(buf[0]);
        d.digits.append(static_cast<const char *>(buf + 2), e);
        d.exponent = std::atoi(e + 1) + 1;
        while (!d.digits.empty() && d.digits.back() == '0')
            d.digits.pop_back();
    }
    d.round(precision, decimals);
    return d;
}

DecimalDigits DecimalDigits::fromCurrency(Currency value, int precision, int decimals)
{
    DecimalDigits d;
    d.negative = value.raw() < 0;
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value.raw())
                                         : static_cast<std::uint64_t>(value.raw());
    if (magnitude != 0) {
        d.digits = std::to_string(magnitude);
        d.exponent = static_cast<int>(d.digits.size()) - 4;
        while (d.digits.back() == '0')
            d.digits.pop_back();
    }
    d.round(precision, decimals);
    return d;
}

void DecimalDigits::round(int precision, int decimals)
{
    if (digits.empty()) {
        exponent = 0;
        return;
    }
    const long long keep = std::min<long long>(precision, static_cast<long long>(exponent) + decimals);
    if (keep < 0) {
        digits.clear();
        exponent = 0;
        return;
    }
    if (keep >= static_cast<long long>(digits.size()))
        return;
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
            digits.pop_back();
            --i;
        }
        if (i < 0) {
            digits = "1";
            ++exponent;
        } else {
            ++digits[static_cast<size_t>(i)];
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        exponent = 0;
}

#include "DecimalDigits.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t decimalDigitsPowersOfTen[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// The 18 significant digits of x (finite, above 0), nearest with ties to
// even as the C library prints them, worked out in integers: x is
// mantissa / 2^shift, so x * 10^k is exact in 128 bits for 0.01 <= x < 1e18,
// where report amounts lie. False outside that range.
bool decimalDigitsExact18(long double x, std::string &digits, int &exponent)
{
    if constexpr (std::numeric_limits<long double>::digits > 64) {
        return false;
    } else {
        if (!(x >= 0.01L && x < 1e18L))
            return false;
        int binaryExponent = 0;
        const long double fraction = std::frexp(x, &binaryExponent);
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        const int shift = 64 - binaryExponent;
        if (shift < 1 || shift > 120)
            return false;
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        int k = 17 - static_cast<int>(std::floor(std::log10(x)));
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (k < 0 || k > 19)
                return false;
            const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * decimalDigitsPowersOfTen[k];
            unsigned __int128 q = product >> shift;
            const unsigned __int128 rest = product - (q << shift);
            if (rest > half || (rest == half && (q & 1) != 0))
                ++q;
            if (q < decimalDigitsPowersOfTen[17]) {
                ++k;
                continue;
            }
            if (q > decimalDigitsPowersOfTen[18]) {
                --k;
                continue;
            }
            // 10^18 is a carry out of the 18 digits: "1" one place up.
            digits = std::to_string(static_cast<std::uint64_t>(q));
            exponent = static_cast<int>(digits.size()) - k;
            return true;
        }
        return false;
    }
}

} // namespace

DecimalDigits DecimalDigits::fromExtended(long double value, int precision, int decimals)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    if (value != 0 && decimalDigitsExact18(std::fabs(value), d.digits, d.exponent)) {
        while (!d.digits.empty() && d.digits.back() == '0')
            d.digits.pop_back();
    } else if (value != 0) {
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

#include "ShortestDoubleText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Fixed layout up to this exponent (excluded), as 'g' with 17 digits.
constexpr int FixedExponentEnd = 17;
constexpr int FixedExponentStart = -4;

// Significant digits a double may need.
constexpr int MaxDigits = 17;

// When the shortest text needs all 17 digits, it has those 'g' gives:
// to_chars breaks an exact tie to even, 'g' away from zero
// (1.40070343017578125 is 1.4007034301757813). Rewrites text and end;
// returns where the exponent starts.
const char *seventeenDigits(char *text, const char *&end, double value)
{
    char longer[32];
    const char *longerEnd = std::to_chars(longer, longer + sizeof longer, value, std::chars_format::scientific, MaxDigits).ptr;
    const int sign = value < 0 ? 1 : 0;
    // Digit 18 sits after the sign, the first digit, the point and 16 more.
    if (longer[sign + MaxDigits + 1] == '5') {
        // Every digit of the value, to see whether the 5 ends it: a double's
        // expansion has fewer than 800 significant digits.
        static thread_local char whole[1100];
        const char *wholeEnd = std::to_chars(whole, whole + sizeof whole, value, std::chars_format::scientific, 800).ptr;
        const char *exponent = static_cast<const char *>(std::memchr(whole, 'e', std::size_t(wholeEnd - whole)));
        bool tie = true;
        for (const char *p = whole + sign + MaxDigits + 2; p < exponent && tie; ++p)
            tie = *p == '0';
        if (tie) {
            // The 17 digits, plus one at the last; carries move left past the
            // point. None reaches the first digit: no double is 9.99...95
            // times a power of ten exactly.
            for (int i = sign + MaxDigits; i >= sign; --i) {
                if (longer[i] == '.')
                    continue;
                if (longer[i] != '9') {
                    ++longer[i];
                    break;
                }
                longer[i] = '0';
            }
            const int kept = sign + MaxDigits + 1;
            std::memcpy(text, longer, std::size_t(kept));
            const char *exponentAt = static_cast<const char *>(std::memchr(longer, 'e', std::size_t(longerEnd - longer)));
            const std::size_t exponentLength = std::size_t(longerEnd - exponentAt);
            std::memcpy(text + kept, exponentAt, exponentLength);
            end = text + kept + exponentLength;
            return text + kept;
        }
    }
    end = std::to_chars(text, text + ShortestDoubleMaxLength + 8, value, std::chars_format::scientific, MaxDigits - 1).ptr;
    return static_cast<const char *>(std::memchr(text, 'e', std::size_t(end - text)));
}

// A value with at most four decimals (amounts, quantities, rates), written
// from the integer n = |value| x 10^4 when n / 10^4, correctly rounded, is
// the value: reading the text gives that same quotient. Below 1e11 the
// integer nearest to |value| x 10^4 is the only one that may give the value
// back, so one try decides; the text then drops n's trailing zeros, the
// fewest decimals that give the value back. Returns null for the others.
char *writeFewDecimals(char *out, double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e11))
        return nullptr;
    // Rounded half up: a half never gives the value back.
    std::uint64_t whole = std::uint64_t(magnitude * 1e4 + 0.5);
    if (double(whole) / 1e4 != magnitude)
        return nullptr;
    int decimals = 4;
    while (decimals > 0 && whole % 10 == 0) {
        whole /= 10;
        --decimals;
    }
    constexpr std::uint64_t Divisors[] = {1, 10, 100, 1000, 10000};
    if (value < 0)
        *out++ = '-';
    out = std::to_chars(out, out + 16, whole / Divisors[decimals]).ptr;
    if (decimals > 0) {
        *out++ = '.';
        std::uint64_t fraction = whole % Divisors[decimals];
        for (int i = decimals - 1; i >= 0; --i) {
            out[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        out += decimals;
    }
    return out;
}

// Whether value's exact decimal expansion may have 18 significant digits,
// the last a 5: a tie between two texts of 17 digits. Written as M x 2^E
// with M odd, E < 0 makes it M x 5^-E / 10^-E, whose digits (those of the
// odd M x 5^-E) number at least those of 5^-E: 19 or more below E = -25.
// Most values of 17 digits have many more binary places than that.
bool mayTieAtSeventeenDigits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    return exponent + __builtin_ctzll(mantissa) >= -25;
}

char *copyText(char *out, const char *text)
{
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

} // namespace

char *writeShortestDouble(char *out, double value)
{
    if (std::isnan(value))
        return copyText(out, "nan");
    if (std::isinf(value))
        return copyText(out, value > 0 ? "inf" : "-inf");
    if (value == 0)
        return copyText(out, "0");
    if (char *end = writeFewDecimals(out, value))
        return end;
    // [-]d[.ddd]e(+|-)XX, with the fewest digits that read back as value.
    char scientific[ShortestDoubleMaxLength + 8];
    const char *end = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    const char *e = static_cast<const char *>(std::memchr(scientific, 'e', std::size_t(end - scientific)));
    // Short of a tie, the shortest text of 17 digits is the value rounded
    // to 17 digits, as 'g' writes it: 17 digits are closer together than
    // doubles, so that rounding reads back.
    if (e - scientific - (value < 0 ? 2 : 1) == MaxDigits && mayTieAtSeventeenDigits(value))
        e = seventeenDigits(scientific, end, value);
    int exponent = 0;
    for (const char *p = e + 2; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (e[1] == '-')
        exponent = -exponent;
    if (exponent < FixedExponentStart || exponent >= FixedExponentEnd) {
        std::memcpy(out, scientific, std::size_t(end - scientific));
        return out + (end - scientific);
    }
    const char *p = scientific;
    if (*p == '-')
        *out++ = *p++;
    char digits[FixedExponentEnd + 1];
    int count = 0;
    for (; p < e; ++p)
        if (*p != '.')
            digits[count++] = *p;
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i)
            *out++ = '0';
        std::memcpy(out, digits, std::size_t(count));
        return out + count;
    }
    // exponent + 1 digits before the point, zeros where the shortest text has none.
    for (int i = 0; i <= exponent; ++i)
        *out++ = i < count ? digits[i] : '0';
    if (count > exponent + 1) {
        *out++ = '.';
        std::memcpy(out, digits + exponent + 1, std::size_t(count - exponent - 1));
        out += count - exponent - 1;
    }
    return out;
}

#pragma once
// Numbers as ordered stores keep them: big-endian with the sign bit flipped
// (a negative double has every bit flipped), so that comparing the raw
// bytes orders the values; a value whose bytes are all zero is null. Inline:
// a scan decodes every value of every row through them.
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace OrderedNumber {

// Days from 0001-01-01 (day 1) to the platform's day 0, 1899-12-30.
constexpr int DateOffset = 693594;
// Dates and times the platform can show: from FirstDay (0001-01-01) to
// before EndDay (the day after 9999-12-31).
constexpr double FirstDay = -693593.0;
constexpr double EndDay = 2958466.0;

inline std::uint64_t bigEndian(const unsigned char *bytes, int size)
{
    switch (size) {
    case 2: return qFromBigEndian<std::uint16_t>(bytes);
    case 4: return qFromBigEndian<std::uint32_t>(bytes);
    case 8: return qFromBigEndian<std::uint64_t>(bytes);
    default: break;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | bytes[i];
    return v;
}

// A whole number of size bytes.
inline std::int64_t integer(const unsigned char *bytes, int size)
{
    const int bits = size * 8;
    const std::uint64_t sign = std::uint64_t(1) << (bits - 1);
    const std::uint64_t raw = bigEndian(bytes, size) ^ sign;
    // Sign-extend from `bits`.
    return static_cast<std::int64_t>((raw ^ sign) - sign);
}

// The double of a big-endian word as stored (not zero: zero is null).
inline double realOfWord(std::uint64_t raw)
{
    if (raw & (std::uint64_t(1) << 63))
        raw ^= std::uint64_t(1) << 63;
    else
        raw = ~raw;
    double v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
}

// A double of 8 bytes.
inline double real(const unsigned char *bytes)
{
    return realOfWord(qFromBigEndian<std::uint64_t>(bytes));
}

} // namespace OrderedNumber

#pragma once
// The platform's Currency: a signed 64-bit count of 1/10000. Every conversion
// from a floating value rounds to the nearest 1/10000, halves to the even
// neighbour, computed in extended precision as the platform's FPU does.
#include <compare>
#include <cstdint>

class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static constexpr Currency fromInt(std::int64_t units) { return fromRaw(units * Scale); }
    // Raise EOverflow when the value is outside the Currency range or not a number.
    static Currency fromDouble(double value);
    static Currency fromExtended(long double value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(toExtended()); }
    long double toExtended() const { return static_cast<long double>(m_raw) / Scale; }

    Currency operator-() const { return fromRaw(-m_raw); }
    Currency operator+(Currency other) const { return fromRaw(m_raw + other.m_raw); }
    Currency operator-(Currency other) const { return fromRaw(m_raw - other.m_raw); }
    // Products and quotients go through extended precision and round once.
    Currency operator*(Currency other) const;
    Currency operator/(Currency other) const;
    Currency &operator+=(Currency other) { m_raw += other.m_raw; return *this; }
    Currency &operator-=(Currency other) { m_raw -= other.m_raw; return *this; }

    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t m_raw = 0;
};

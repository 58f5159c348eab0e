#include "Currency.h"

#include "Exceptions.h"

#include <cfenv>
#include <cmath>

Currency Currency::fromDouble(double value)
{
    return fromExtended(static_cast<long double>(value));
}

Currency Currency::fromExtended(long double value)
{
    const long double scaled = value * static_cast<long double>(Scale);
    // The int64 range of the platform's Currency, checked before the conversion.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775807.0L || scaled < -9223372036854775808.0L)
        throw EOverflow(QStringLiteral("Floating point overflow"));
    // llrintl rounds in the current mode, which is to-nearest-even unless someone changed it.
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const long long raw = std::llrintl(scaled);
    if (previous != FE_TONEAREST)
        std::fesetround(previous);
    return fromRaw(raw);
}

Currency Currency::operator*(Currency other) const
{
    return fromExtended(toExtended() * other.toExtended());
}

Currency Currency::operator/(Currency other) const
{
    if (other.m_raw == 0)
        throw EZeroDivide(QStringLiteral("Floating point division by zero"));
    return fromExtended(toExtended() / other.toExtended());
}

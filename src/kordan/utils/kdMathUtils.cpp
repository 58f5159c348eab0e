#include "kdMathUtils.h"

#include "platform/rtl/SysUtils.h"

#include <array>
#include <cmath>

long double kdCeil(long double X) { return std::ceil(X); }
long double kdFloor(long double X) { return std::floor(X); }
int kdMax(int A, int B) { return A > B ? A : B; }
int kdMin(int A, int B) { return A < B ? A : B; }

namespace {
// 10 to the power Decimals, as std::pow gives it; the usual powers are
// worked out once (prices are tested against zero by the hundred thousand).
long double puissanceDeDix(int Decimals)
{
    static const auto puissances = [] {
        std::array<long double, 19> p{};
        for (int i = 0; i < int(p.size()); ++i)
            p[size_t(i)] = std::pow(10.0L, i);
        return p;
    }();
    return Decimals < int(puissances.size()) ? puissances[size_t(Decimals)] : std::pow(10.0L, Decimals);
}
} // namespace

long double kdRound(int Mode, int Decimals, long double Value)
{
    const long double factor = Decimals > 0 ? puissanceDeDix(Decimals) : 1.0L;
    long double scaled = Value * factor;
    if (Mode == 0) {
        scaled = scaled >= 0 ? std::floor(scaled + 0.5L) : std::ceil(scaled - 0.5L);
    } else {
        if (Decimals > 0)
            scaled = kdRound(0, 2, scaled);
        scaled = Mode == 1 ? std::ceil(scaled) : std::floor(scaled);
    }
    const long double result = scaled / factor;
    return std::isfinite(result) ? result : Value;
}

long double kdStrToFloatEx(const QString &Text)
{
    const TFormatSettings &fs = FormatSettings();
    QString s = Text;
    s.remove(fs.ThousandSeparator);
    s.remove(QLatin1Char(' '));
    if (!fs.CurrencyString.isEmpty())
        s.remove(fs.CurrencyString);
    return StrToFloat(s, fs);
}

bool kdSameFloat(long double A, long double B, long double Tolerance)
{
    if (Tolerance == 0)
        Tolerance = std::max(1e-12L, std::min(std::fabs(A), std::fabs(B)) * 1e-12L);
    return std::fabs(A - B) <= Tolerance;
}

int kdCompareFloat(long double A, long double B, long double Tolerance)
{
    if (kdSameFloat(A, B, Tolerance))
        return 0;
    return A > B ? 1 : -1;
}

#include "TRGLine.h"

#include "platform/rtl/Exception.h"

#include <cmath>
#include <numbers>

long double TRGLine::Length() const
{
    if (isVertical())
        return (long double)Y2 - Y1 + 1;
    if (isHorizontal())
        return (long double)X2 - X1 + 1;
    return std::hypot((long double)Y2 - Y1, (long double)X2 - X1) + 1;
}

long double TRGLine::Angle() const
{
    if (isVertical())
        return 0;
    if (isHorizontal())
        return std::numbers::pi_v<long double> / 2;
    return std::asin(((long double)Y2 - Y1) / Length());
}

long double TRGLine::Offset() const
{
    if (isVertical())
        return X2;
    if (isHorizontal())
        return -(long double)Y2;
    // Distance of the line's supporting line from the origin, along its
    // normal: a sort key only.
    const long double a = Angle();
    return X1 * std::sin(a) - Y1 * std::cos(a);
}

long double TRGLine::Start() const
{
    if (isVertical())
        return Y1;
    if (isHorizontal())
        return X1;
    const long double a = Angle();
    return X1 * std::cos(a) + Y1 * std::sin(a);
}

long double TRGLine::End() const
{
    if (isVertical())
        return Y2;
    if (isHorizontal())
        return X2;
    const long double a = Angle();
    return X2 * std::cos(a) + Y2 * std::sin(a);
}

void TRGLine::SetEnd(long double value)
{
    if (isVertical())
        Y2 = int(std::llrint(value));
    else if (isHorizontal())
        X2 = int(std::llrint(value));
    else
        throw Exception(QStringLiteral("TRGLine.SetY2v error"));
}

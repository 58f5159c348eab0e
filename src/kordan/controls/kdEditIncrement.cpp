#include "kdEditIncrement.h"

#include <algorithm>
#include <cmath>

namespace {

// Days of Date and its time of day put back together; a negative day counts
// its time forward from midnight, as TDateTime does.
TDateTime withTimeOf(TDateTime day, TDateTime source)
{
    const TDateTime time = TimeOf(source);
    return day < 0 ? day - time : day + time;
}

TDateTime moveMonths(TDateTime date, int months, bool toMonthEnd)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    const int total = year * 12 + (month - 1) + months;
    const int newYear = total >= 0 ? total / 12 : -((-total + 11) / 12);
    const int newMonth = total - newYear * 12 + 1;
    const int lastDay = DaysInAMonth(newYear, newMonth);
    return EncodeDate(newYear, newMonth, toMonthEnd ? lastDay : std::min(day, lastDay));
}

} // namespace

TKDIncrementKind kdIncrementKindOf(long double Step)
{
    return Step > 0 ? kdikIncrement : kdikDecrement;
}

bool kdIsIncrementable(TKDEditValueKind Kind)
{
    return kdIsNumericKind(Kind) || Kind == TKDEditValueKind::Date || Kind == TKDEditValueKind::DateTime;
}

Currency kdIncrementNumber(Currency Value, long double Step)
{
    return Value + Currency::fromExtended(Step);
}

TDateTime kdIncrementDate(TDateTime Date, bool IsEmpty, long double Step, TKDIncrementDate Kind,
                          int WindowStartYear)
{
    if (IsEmpty)
        return EncodeDate(WindowStartYear, 1, 1);
    const int units = static_cast<int>(std::trunc(Step));
    switch (Kind) {
    case TKDIncrementDate::kdidDay:
        return withTimeOf(DateOf(Date) + units, Date);
    case TKDIncrementDate::kdidMonth:
        return withTimeOf(moveMonths(Date, units, false), Date);
    case TKDIncrementDate::kdidMonthEnd:
        return withTimeOf(moveMonths(Date, units, true), Date);
    case TKDIncrementDate::kdidYear:
        return withTimeOf(moveMonths(Date, units * 12, false), Date);
    }
    return Date;
}

TKDTextSelection kdDatePartSelection(bool SpinUsed, TKDIncrementDate Kind)
{
    if (!SpinUsed)
        return {0, 1};
    switch (Kind) {
    case TKDIncrementDate::kdidDay: return {0, 2};
    case TKDIncrementDate::kdidMonth:
    case TKDIncrementDate::kdidMonthEnd: return {3, 2};
    case TKDIncrementDate::kdidYear: return {6, 2};
    }
    return {0, 1};
}

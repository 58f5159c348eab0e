#pragma once
// The built-in increment of the framework edit (spin button and the
// increment keys), and the part of a date it selects.
#include "kdEditTypes.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

// Kind passed to OnIncrement: increment for a positive step, else decrement.
TKDIncrementKind kdIncrementKindOf(long double Step);

// Numeric and date edits increment; time and text edits do not.
bool kdIsIncrementable(TKDEditValueKind Kind);

// Numbers move in units of 1/10000: the currency value plus Step.
Currency kdIncrementNumber(Currency Value, long double Step);

// A date moves by Step truncated to whole units of Kind; a month or year move
// keeps the day, or takes the month's last day when the month lacks it, and a
// month-end move lands on the last day. The time of day is kept. An empty
// date becomes 1 January of WindowStartYear, the first year of the
// application's two-digit-year window.
TDateTime kdIncrementDate(TDateTime Date, bool IsEmpty, long double Step, TKDIncrementDate Kind,
                          int WindowStartYear = 1960);

struct TKDTextSelection
{
    int Start = 0;
    int Length = 0;

    bool operator==(const TKDTextSelection &) const = default;
};

// The part of a date text selected on entering a date edit and after an
// increment: its first character until the spin buttons or increment keys
// were used, then the day, the month or the year's first two places by Kind
// (positions in a dd/mm/yyyy text).
TKDTextSelection kdDatePartSelection(bool SpinUsed, TKDIncrementDate Kind);

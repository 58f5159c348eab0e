#pragma once
// The 25 standard date-time steps of an axis increment, in days, from one
// second to one year.
enum TDateTimeStep {
    dtOneSecond, dtFiveSeconds, dtTenSeconds, dtFifteenSeconds, dtThirtySeconds, dtOneMinute, dtFiveMinutes,
    dtTenMinutes, dtFifteenMinutes, dtThirtyMinutes, dtOneHour, dtTwoHours, dtSixHours, dtTwelveHours, dtOneDay,
    dtTwoDays, dtThreeDays, dtOneWeek, dtHalfMonth, dtOneMonth, dtTwoMonths, dtThreeMonths, dtFourMonths,
    dtSixMonths, dtOneYear, dtNone
};

constexpr int DateTimeStepCount = 25;

// The step's length in days; 0 for dtNone.
double DateTimeStepValue(TDateTimeStep step);
// The step whose length equals days (to a billionth of its length), else
// dtNone.
TDateTimeStep FindDateTimeStep(double days);

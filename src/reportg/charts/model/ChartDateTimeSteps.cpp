/*
 * Converts date steps to lengths in days and back through one table indexed by the step's enum
 * value, so both must keep the same order.
 */
#include "ChartDateTimeSteps.h"

#include <array>
#include <cmath>

namespace {

constexpr double Second = 1.0 / 86400.0;
constexpr double Minute = 60 * Second;
constexpr double Hour = 60 * Minute;

constexpr std::array<double, DateTimeStepCount> StepDays = {
    Second, 5 * Second, 10 * Second, 15 * Second, 30 * Second, Minute, 5 * Minute, 10 * Minute, 15 * Minute,
    30 * Minute, Hour, 2 * Hour, 6 * Hour, 12 * Hour, 1, 2, 3, 7, 15, 30, 60, 90, 120, 180, 365,
};

} // namespace

double DateTimeStepValue(TDateTimeStep step)
{
    return step >= 0 && step < DateTimeStepCount ? StepDays[size_t(step)] : 0.0;
}

TDateTimeStep FindDateTimeStep(double days)
{
    // The tolerance scales with each step, absorbing rounding in fractions of a day: 0.5 finds
    // index 13, 12 * Hour.
    for (int i = 0; i < DateTimeStepCount; ++i)
        if (std::fabs(StepDays[size_t(i)] - days) <= StepDays[size_t(i)] * 1e-9)
            return TDateTimeStep(i);
    return dtNone;
}

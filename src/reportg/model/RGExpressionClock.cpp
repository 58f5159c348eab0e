#include "reportg/model/RGExpressionClock.h"

namespace {

std::function<TDateTime()> &installedClock()
{
    static std::function<TDateTime()> clock;
    return clock;
}

} // namespace

TDateTime rgExpressionNow()
{
    if (installedClock())
        return installedClock()();
    return Now();
}

void rgSetExpressionClock(std::function<TDateTime()> clock)
{
    installedClock() = std::move(clock);
}

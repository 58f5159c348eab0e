/*
 * Chooses the time source once per call: a clock installed by rgSetExpressionClock wins, and while
 * it is empty the one chosen from the command line is used.
 */
#include "RGExpressionClock.h"

#include "reportg/model/base/RGCmdLineSwitch.h"

#include <QCoreApplication>

namespace {

std::function<TDateTime()> &installedClock()
{
    static std::function<TDateTime()> clock;
    return clock;
}

const std::function<TDateTime()> &commandLineClock()
{
    // Built on first use and kept: without an application object at that moment the argument list
    // is empty, which gives the system clock from then on.
    static const std::function<TDateTime()> clock = [] {
        const QStringList arguments = QCoreApplication::instance() ? QCoreApplication::arguments().mid(1) : QStringList();
        return rgExpressionClockFor(arguments);
    }();
    return clock;
}

} // namespace

std::function<TDateTime()> rgExpressionClockFor(const QStringList &arguments)
{
    QString value;
    if (rgGetCmdLineSwitch(arguments, QStringLiteral("R:SetSystemDateTime"), value))
        return [] { return 397.0423727; };
    return [] { return Now(); };
}

TDateTime rgExpressionNow()
{
    return installedClock() ? installedClock()() : commandLineClock()();
}

void rgSetExpressionClock(std::function<TDateTime()> clock)
{
    installedClock() = std::move(clock);
}

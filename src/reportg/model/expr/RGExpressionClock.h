#pragma once
// The clock that the functions date and heure read: the system clock, a
// fixed instant with the test switch "R:SetSystemDateTime" (so test outputs
// do not depend on the time of day), or one installed by a test.
#include "platform/rtl/DateTime.h"

#include <QStringList>

#include <functional>

// The installed clock's time, else the clock the program's own command line
// asks for (read once).
TDateTime rgExpressionNow();
// An empty clock gives the choice back to the command line.
void rgSetExpressionClock(std::function<TDateTime()> clock);
// With "R:SetSystemDateTime" among arguments (the command line without the
// program name), a clock fixed at 397.0423727 (1901-01-31 01:01:01); else
// the system clock.
std::function<TDateTime()> rgExpressionClockFor(const QStringList &arguments);

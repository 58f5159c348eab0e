#pragma once
// The clock that the functions date and heure read: the system clock, a
// fixed instant with the test switch "R:SetSystemDateTime" (so test outputs
// do not depend on the time of day), or one installed by a test.
#include "platform/rtl/DateTime.h"

#include <functional>

TDateTime rgExpressionNow();
// An empty clock gives the choice back to the system clock and the switch.
void rgSetExpressionClock(std::function<TDateTime()> clock);

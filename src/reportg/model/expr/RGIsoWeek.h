#pragma once
// The ISO 8601 week of a date: weeks start on Monday and week 1 holds the
// year's first Thursday, so early January may be in week 52 or 53 of the
// year before and late December in week 1 of the next.
#include "platform/rtl/DateTime.h"

int rgIsoWeekOf(TDateTime date);

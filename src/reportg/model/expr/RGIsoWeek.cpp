#include "RGIsoWeek.h"

#include <cmath>

int rgIsoWeekOf(TDateTime date)
{
    const double day = std::floor(date);
    // DayOfWeek counts Sunday as 1; ISO counts Monday as 1.
    const int isoDay = (DayOfWeek(day) + 5) % 7 + 1;
    // The week belongs to the year of its Thursday.
    const double thursday = day + (4 - isoDay);
    int year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(thursday, year, month, dayOfMonth);
    const double firstOfYear = EncodeDate(year, 1, 1);
    return int((thursday - firstOfYear) / 7) + 1;
}

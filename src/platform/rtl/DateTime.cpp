/*
 * Converts between day-count values and calendar or clock fields, and to and from Qt's date types.
 * Encoding checks the fields, counts days from year 1 and shifts the count by DateDelta; the Try
 * functions report bad fields with false, and the others throw. Decoding of dates, times and
 * weekdays goes through one split into whole days and rounded milliseconds, so the three agree on
 * which day a value near midnight belongs to.
 */
#include "DateTime.h"

#include "Exceptions.h"

#include <cmath>

namespace {

// The 13th entry holds the whole year, so that a month's length is the difference of two
// neighbours even for December: 365 - 334 = 31.
const int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Whole days since 0001-01-01 (day 1) and milliseconds of the day, the
// platform's time stamp. The milliseconds are rounded; a rounding that reaches
// midnight carries into the next day.
void splitDateTime(TDateTime value, std::int64_t &days, std::int64_t &msecs)
{
    // trunc goes toward zero, so -1.25 splits into day -1 and a quarter day, 06:00.
    const double whole = std::trunc(value);
    days = static_cast<std::int64_t>(whole) + DateDelta;
    // A date alone, most stored values, needs no rounding.
    msecs = value == whole ? 0 : std::llround(std::fabs(value - whole) * MSecsPerDay);
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        days += value < 0 ? -1 : 1;
    }
}

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0) && ((year % 100 != 0) || (year % 400 == 0));
}

int DaysInAMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    const int leap = IsLeapYear(year) ? 1 : 0;
    return kDaysBeforeMonth[leap][month] - kDaysBeforeMonth[leap][month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    const int leap = IsLeapYear(year) ? 1 : 0;
    const int y = year - 1;
    // The quotients count the leap days of the complete years before this one. For 1899-12-30:
    // 692770 + 474 - 18 + 4 + 334 + 30 = 693594, which is DateDelta, so the result is 0.
    const std::int64_t days = std::int64_t(y) * 365 + y / 4 - y / 100 + y / 400
                              + kDaysBeforeMonth[leap][month - 1] + day;
    result = static_cast<double>(days - DateDelta);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(QStringLiteral("Argument de codage de date incorrect"));
    return result;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime &result)
{
    if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 || msec >= 1000)
        return false;
    // The double literals keep the division fractional: 06:00 is 21600000 / 86400000 = 0.25.
    result = (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime result = 0;
    if (!TryEncodeTime(hour, min, sec, msec, result))
        throw EConvertError(QStringLiteral("Argument de codage d'heure incorrect"));
    return result;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, min, sec, msec);
    // Before 1899-12-30 the time still counts forward from midnight.
    return date < 0 ? date - time : date + time;
}

void DecodeDateTime(TDateTime value, int &year, int &month, int &day,
                    int &hour, int &min, int &sec, int &msec)
{
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    std::int64_t days = 0, msecs = 0;
    splitDateTime(value, days, msecs);
    if (days <= 0 || days > 3652059) { // outside 0001-01-01 .. 9999-12-31
        year = month = day = 0;
        return;
    }
    // Counted from 0000-03-01, so that a leap day ends its year: unsigned
    // divisions by constants only, since every listing of dates calls this.
    const std::uint32_t fromMarch = std::uint32_t(days - 1 + 306);
    // An era is 400 years, 146097 days. For 2000-02-29, days is 730179 and fromMarch 730484,
    // giving era 4, dayOfEra 146096, yearOfEra 399 and dayOfYear 365. Then monthFromMarch is 11
    // and day is 365 - 337 + 1 = 29; January and February belong to the next calendar year, so
    // month is 2 and year 1999 + 1.
    const std::uint32_t era = fromMarch / 146097;
    const std::uint32_t dayOfEra = fromMarch - era * 146097;
    const std::uint32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::uint32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    year = int(era * 400 + yearOfEra) + (month <= 2 ? 1 : 0);
}

void DecodeTime(TDateTime value, int &hour, int &min, int &sec, int &msec)
{
    std::int64_t days = 0, msecs = 0;
    splitDateTime(value, days, msecs);
    hour = static_cast<int>(msecs / 3600000);
    min = static_cast<int>(msecs / 60000 % 60);
    sec = static_cast<int>(msecs / 1000 % 60);
    msec = static_cast<int>(msecs % 1000);
}

int DayOfWeek(TDateTime value)
{
    std::int64_t days = 0, msecs = 0;
    splitDateTime(value, days, msecs);
    // Day 1, 0001-01-01, is a Monday and gives 2; value 0 gives 693594 % 7 + 1 = 7, a Saturday.
    return static_cast<int>(days % 7) + 1;
}

TDateTime DateOf(TDateTime value)
{
    // No rounding to milliseconds here: for a value a hair before midnight this keeps the day,
    // while DecodeDate moves to the next.
    return std::trunc(value);
}

TDateTime TimeOf(TDateTime value)
{
    return std::fabs(value - std::trunc(value));
}

TDateTime Now()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Date()
{
    // Date and Time each read the clock, so a caller needing a matching pair should split one
    // Now().
    return DateOf(Now());
}

TDateTime Time()
{
    return TimeOf(Now());
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    // A value outside years 1 to 9999 decodes to 0/0/0, which makes the QDateTime invalid.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

TDateTime QDateToDateTime(const QDate &value)
{
    // An invalid QDate has year 0, so EncodeDate throws.
    return EncodeDate(value.year(), value.month(), value.day());
}

TDateTime QDateTimeToDateTime(const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

#include "EnvironmentGuard.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IsoDateTimeText.h"

#include <gtest/gtest.h>
#include <ctime>

TEST(IsoDateTimeText, WritesEachPartFromTheValuesOwnFields)
{
    struct Case { TDateTime value; IsoDateTimePart part; const char *text; const char *why; };
    const TDateTime christmas = EncodeDate(2026, 12, 25);
    const Case cases[] = {
        {christmas, IsoDateTimePart::Date, "2026-12-25", ""},
        {christmas + EncodeTime(8, 5, 3, 0), IsoDateTimePart::DateAndTime, "2026-12-25 08:05:03", "no milliseconds: none written"},
        {christmas + EncodeTime(23, 59, 59, 7), IsoDateTimePart::DateAndTime, "2026-12-25 23:59:59.007", ""},
        {EncodeTime(12, 30, 0, 250), IsoDateTimePart::Time, "12:30:00.250", ""},
        {-1.25, IsoDateTimePart::DateAndTime, "1899-12-29 06:00:00", "before 1899-12-30 the fraction still counts forward"},
        {EncodeDate(5, 3, 4), IsoDateTimePart::Date, "0005-03-04", "four digits for a year of one"},
        {EncodeDate(9999, 12, 31) + 0.9999999999, IsoDateTimePart::Time, "00:00:00", "a rounding to midnight carries"},
        {christmas + 0.9999999999, IsoDateTimePart::Date, "2026-12-26", "and takes the date along"},
        {3000000000.0, IsoDateTimePart::Date, "", "beyond 9999-12-31: no date"},
        {3000000000.5, IsoDateTimePart::DateAndTime, "", "nor a date and time"},
        {3000000000.5, IsoDateTimePart::Time, "12:00:00", "a time alone is always written"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsoDateTimeText(c.value, c.part), QLatin1String(c.text)) << c.value << ' ' << c.why;
}

// What the conversion through a local QDateTime wrote, for every day of the
// range and times of many days, in the test's time zone.
TEST(IsoDateTimeText, AgreesWithTheDateTimeConversionAwayFromZoneChanges)
{
    for (TDateTime day = -693593; day <= 2958465; day += 997) {
        const double fraction = double((std::int64_t(day) * 7919 % MSecsPerDay + MSecsPerDay) % MSecsPerDay) / MSecsPerDay;
        const TDateTime value = day < 0 ? day - fraction : day + fraction;
        const QDateTime dt = DateTimeToQDateTime(value);
        ASSERT_EQ(IsoDateTimeText(value, IsoDateTimePart::Date), dt.date().toString(QStringLiteral("yyyy-MM-dd"))) << day;
        ASSERT_EQ(IsoDateTimeText(value, IsoDateTimePart::Time),
                  dt.time().toString(dt.time().msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss")))
            << day;
    }
}

// A stored wall-clock time that the local zone skips (clocks forward one
// hour) was written an hour late when it went through a local date-time.
TEST(IsoDateTimeText, StoredTimeInADaylightSavingGapStaysAsStored)
{
    const EnvironmentGuard zone("TZ", "Europe/Paris");
    tzset();
    const TDateTime value = EncodeDateTime(2024, 3, 31, 2, 30, 0, 0);
    EXPECT_EQ(IsoDateTimeText(value, IsoDateTimePart::DateAndTime), QStringLiteral("2024-03-31 02:30:00"));
    EXPECT_EQ(IsoDateTimeText(value, IsoDateTimePart::Time), QStringLiteral("02:30:00"));
}

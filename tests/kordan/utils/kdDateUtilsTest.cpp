#include "kordan/utils/kdDateUtils.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

TEST(kdIncDate, MonthsAndYearsKeepTheDayWhenTheyCan)
{
    struct Case { int amount; int kind; QDate from; QDate expected; };
    const Case cases[] = {
        {1, kdidMonth, {2026, 1, 31}, {2026, 2, 28}},
        {1, kdidMonthEnd, {2026, 1, 15}, {2026, 2, 28}},
        {-1, kdidYear, {2024, 2, 29}, {2023, 2, 28}},
        {-14, kdidMonth, {2026, 2, 10}, {2024, 12, 10}},
        {1, kdidMonth, {2026, 12, 15}, {2027, 1, 15}},
        {-3, kdidMonth, {2026, 3, 31}, {2025, 12, 31}},
        {-1, kdidMonthEnd, {2024, 3, 10}, {2024, 2, 29}},
        {4, kdidYear, {2024, 2, 29}, {2028, 2, 29}},
        {-40, kdidDay, {2026, 1, 10}, {2025, 12, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateTimeToQDateTime(kdIncDate(c.amount, c.kind, QDateToDateTime(c.from))).date(), c.expected)
            << c.amount << " " << c.kind << " " << c.from.toString().toStdString();
}

TEST(kdIncDate, TimeKeptByDaysOnly)
{
    const TDateTime noon = EncodeDateTime(2026, 1, 31, 12, 0, 0, 0);
    EXPECT_EQ(DateTimeToQDateTime(kdIncDate(2, kdidDay, noon)), QDateTime(QDate(2026, 2, 2), QTime(12, 0)));
    EXPECT_EQ(DateTimeToQDateTime(kdIncDate(1, kdidMonth, noon)), QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    EXPECT_EQ(kdIncDate(5, 9, noon), noon); // unknown kind: the date itself
}

TEST(kdDaysInMonth, LastDayOrError)
{
    EXPECT_EQ(kdDaysInMonth(2024, 2), 29);
    EXPECT_EQ(kdDaysInMonth(2100, 2), 28);
    EXPECT_EQ(kdDaysInMonth(2026, 12), 31);
    EXPECT_THROW(kdDaysInMonth(2026, 13), EConvertError);
    EXPECT_THROW(kdDaysInMonth(2026, 0), EConvertError);
}

TEST(kdNormalizeDateFormat, FrenchLettersOutsideQuotes)
{
    struct Case { const char *format; const char *expected; };
    const Case cases[] = {
        {"jj/mm/aaaa", "DD/mm/YYYY"},
        {"JJ/MM/AA hh:nn AM/PM", "DD/MM/YY hh:nn AM/PM"},
        {"'jour' jj \"an\" aa a/p ampm", "'jour' DD \"an\" YY a/p ampm"},
        {"dd/mm/yyyy", "dd/mm/yyyy"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdNormalizeDateFormat(QString::fromLatin1(c.format)), QString::fromLatin1(c.expected)) << c.format;
}

TEST(kdStrToDateTime, ReadsAgainstTheFormat)
{
    struct Case { const char *text; const char *format; QDateTime expected; };
    const Case cases[] = {
        {"31/12/59", "jj/mm/aa", {{2059, 12, 31}, {0, 0}}},
        {"31/12/60", "jj/mm/aa", {{1960, 12, 31}, {0, 0}}},
        {"30/02/2026", "dd/mm/yyyy", {{2026, 2, 28}, {0, 0}}},
        {"12:30 PM", "hh:nn AM/PM", {{1899, 12, 30}, {12, 30}}},
        {"12:30 AM", "hh:nn AM/PM", {{1899, 12, 30}, {0, 30}}},
        {"01:30 PM", "hh:nn AM/PM", {{1899, 12, 30}, {13, 30}}},
        {"5/3/26", "dd/mm/yyyy", {{2026, 3, 5}, {0, 0}}},   // read by the platform, then rewritten
        {"5 mars 2026", "d mmmm yyyy", {{2026, 3, 5}, {0, 0}}},
        {"jeudi 05.03.26", "dddd jj.mm.aa", {{2026, 3, 5}, {0, 0}}},
        {"le 05/03/2026", "'le' dd/mm/yyyy", {{2026, 3, 5}, {0, 0}}},
        {"05/03/0012", "dd/mm/yyyy", {{2012, 3, 5}, {0, 0}}},  // below 100: the window
        {"03/2026", "mm/yyyy", {{2026, 3, 30}, {0, 0}}},       // the day stays that of day 0
        // An empty format is the short date and long time; its "mm" after the
        // hour reads minutes, as the platform's formats mean it.
        {"05/03/2026 14:07:09", "", {{2026, 3, 5}, {14, 7, 9}}},
        {"05/03/2026 14:07", "dd/mm/yyyy hh:mm", {{2026, 3, 5}, {14, 7}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateTimeToQDateTime(kdStrToDateTime(QString::fromUtf8(c.text), QString::fromUtf8(c.format))), c.expected)
            << c.text << " / " << c.format;
    EXPECT_EQ(kdStrToDateTime(QStringLiteral("   "), QStringLiteral("dd/mm/yyyy")), 0);
    EXPECT_EQ(kdStrToDateTime(QString(), QString()), 0);
}

TEST(kdStrToDateTime, CenturyOfTheApplication)
{
    EXPECT_EQ(DateTimeToQDateTime(kdStrToDateTime(QStringLiteral("01/01/10"), QStringLiteral("dd/mm/yy"), 20, 50)).date(),
              QDate(2110, 1, 1));
    EXPECT_EQ(DateTimeToQDateTime(kdStrToDateTime(QStringLiteral("01/01/50"), QStringLiteral("dd/mm/yy"), 20, 50)).date(),
              QDate(2050, 1, 1));
}

TEST(kdStrToDateTime, RefusesWhatDoesNotFollowTheFormat)
{
    // A text that does not follow the format is the user's to correct (a
    // warning); one that follows it but names no real date is a conversion error.
    struct Case { const char *text; const char *format; const char *exceptionClass; const char *message; };
    const Case cases[] = {
        // The platform cannot read it with "/" as date separator: stops at the "-".
        {"12-05-2026", "dd/mm/yyyy", "EKDWarning", "Erreur de conversion de '12-05-2026' avec le format 'dd/mm/yyyy'"},
        {"05 brumaire 2026", "dd mmmm yyyy", "EKDWarning",
         "Erreur de conversion de '05 brumaire 2026' avec le format 'dd mmmm yyyy'"},
        {"05/03/2026 14:07 XM", "dd/mm/yyyy hh:nn AM/PM", "EKDWarning",
         "Erreur de conversion de '05/03/2026 14:07 XM' avec le format 'dd/mm/yyyy hh:nn AM/PM'"},
        {"le 05/03", "'au' dd/mm", "EKDWarning", "Erreur de conversion de 'le 05/03' avec le format ''au' dd/mm'"},
        {"31/02/2026", "dd/mm/yyyy", "EConvertError", "'31/02/2026' n'est pas une date correcte"},
        {"ab/03/2026", "dd/mm/yyyy", "EConvertError", "'ab/03/2026' n'est pas une date correcte"},
        {"05/03/2026 25:00", "dd/mm/yyyy hh:nn", "EConvertError", "'05/03/2026 25:00' n'est pas une date correcte"},
    };
    for (const Case &c : cases) {
        try {
            kdStrToDateTime(QString::fromUtf8(c.text), QString::fromUtf8(c.format));
            ADD_FAILURE() << c.text << " / " << c.format;
        } catch (const Exception &e) {
            EXPECT_STREQ(e.ClassName(), c.exceptionClass) << c.text;
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}

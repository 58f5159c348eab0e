#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>
#include <tuple>

TEST(Currency, RoundsHalfToEvenOnConversion)
{
    struct Case { long double in; std::int64_t raw; };
    const Case cases[] = {
        {1.00005L, 10000}, {1.00015L, 10002}, {-1.00005L, -10000}, {-1.00015L, -10002},
        {0.33333L, 3333}, {2.5L, 25000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Currency::fromExtended(c.in).raw(), c.raw) << static_cast<double>(c.in);
    EXPECT_THROW(Currency::fromDouble(1e20), EOverflow);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), EOverflow);
}

TEST(Currency, ProductRoundsOnce)
{
    EXPECT_EQ((Currency::fromRaw(10005) * Currency::fromRaw(5000)).raw(), 5002); // 0.50025 -> 0.5002
    EXPECT_THROW(Currency::fromInt(1) / Currency(), EZeroDivide);
}

TEST(DateTime, EncodeDecodeAroundTheEpoch)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    int y, m, d, h, mi, s, ms;
    DecodeDateTime(-1.25, y, m, d, h, mi, s, ms);
    EXPECT_EQ(QDate(y, m, d), QDate(1899, 12, 29));
    EXPECT_EQ(QTime(h, mi, s, ms), QTime(6, 0));
    DecodeDate(EncodeDate(2024, 2, 29), y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2024, 2, 29));
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 14)), 2); // a Monday
}

// Every day from 0001-01-01 to 9999-12-31, counted one after the other
// through the calendar, decodes to its own date (leap days, century years,
// the first and last days of the range); a time of day keeps it.
TEST(DateTime, DecodesEveryDayOfTheRange)
{
    TDateTime value = EncodeDate(1, 1, 1);
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInAMonth(year, month); ++day, value += 1) {
                int y = 0, m = 0, d = 0;
                DecodeDate(value, y, m, d);
                if (y != year || m != month || d != day)
                    FAIL() << value << ": " << y << '-' << m << '-' << d << " for " << year << '-' << month << '-' << day;
            }
        }
    }
    struct Case { TDateTime value; int year, month, day; };
    const Case cases[] = {
        {EncodeDateTime(1, 1, 1, 18, 0, 0, 0), 1, 1, 1},
        {EncodeDateTime(9999, 12, 31, 12, 0, 0, 0), 9999, 12, 31},
        {EncodeDate(1, 1, 1) - 1, 0, 0, 0},
        {EncodeDate(9999, 12, 31) + 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        int y = -1, m = -1, d = -1;
        DecodeDate(c.value, y, m, d);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(c.year, c.month, c.day)) << c.value;
    }
}

TEST(Exception, KnowsItsNameAndAncestors)
{
    EZeroDivide e(QStringLiteral("x"));
    EXPECT_STREQ(e.ClassName(), "EZeroDivide");
    EXPECT_EQ(e.ClassNames(), QStringList({"EZeroDivide", "EMathError", "Exception"}));
    EXPECT_TRUE(e.InheritsFrom(QStringLiteral("emathERROR")));
    EXPECT_FALSE(e.InheritsFrom(QStringLiteral("EIntError")));
}

TEST(Variant, NullPropagatesAndRefusesConversion)
{
    const Variant n = Variant::Null();
    EXPECT_TRUE((n + Variant(1)).isNull());
    EXPECT_TRUE((Variant(2.5) * n).isNull());
    EXPECT_THROW(n.toDouble(), EVariantError);
    EXPECT_THROW(n.toString(), EVariantError);
    EXPECT_EQ(VarToStr(n), QString());
    EXPECT_TRUE(n == Variant::Null());
    EXPECT_FALSE(n == Variant(0));
}

TEST(Variant, UnassignedReadsAsZero)
{
    const Variant e;
    EXPECT_EQ(e.toInt(), 0);
    EXPECT_EQ(e.toString(), QString());
    EXPECT_FALSE(e.toBool());
}

TEST(Variant, ConversionsBetweenKinds)
{
    EXPECT_EQ(Variant(QStringLiteral("19,6")).toDouble(), 19.6);
    EXPECT_THROW(Variant(QStringLiteral("abc")).toDouble(), EVariantError);
    EXPECT_EQ(Variant(2.5).toInt(), 2); // half to even
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    EXPECT_EQ(Variant(true).toInt(), -1);
    EXPECT_EQ(Variant(Currency::fromRaw(196000)).toDouble(), 19.6);
    EXPECT_EQ(Variant(1) + Variant(2), Variant(3));
    EXPECT_EQ((Variant(QStringLiteral("a")) + Variant(QStringLiteral("b"))).toString(), QStringLiteral("ab"));
    EXPECT_TRUE(Variant(QStringLiteral("1")) == Variant(1));
    EXPECT_FALSE(Variant(QStringLiteral("x")) == Variant(1));
    EXPECT_THROW(Variant(1) / Variant(0), EZeroDivide);
    EXPECT_EQ((Variant::fromDateTime(10.0) + Variant(1)).type(), VarType::Date);
}

// Copying one variant over another of any kind gives the source's type and
// value: a number over a text drops the text, a text over a number takes
// it, and a copy over itself keeps it.
TEST(Variant, CopyOverAnotherKindTakesTheSourceWhole)
{
    const Variant kinds[] = {Variant(), Variant::Null(), Variant(true), Variant(42), Variant(2.5),
                             Variant(Currency::fromRaw(12345)), Variant(QStringLiteral("texte")),
                             Variant::fromDateTime(46000.5)};
    for (const Variant &from : kinds) {
        for (const Variant &over : kinds) {
            Variant to = over;
            to = from;
            SCOPED_TRACE(from.typeName().toStdString() + " over " + over.typeName().toStdString());
            EXPECT_EQ(to.type(), from.type());
            if (!from.isNull() && !from.isEmpty()) {
                EXPECT_TRUE(to == from);
            }
            if (const QString *text = from.stringIfText()) {
                ASSERT_NE(to.stringIfText(), nullptr);
                EXPECT_EQ(*to.stringIfText(), *text);
            } else {
                EXPECT_EQ(to.stringIfText(), nullptr);
            }
        }
    }
    Variant text(QStringLiteral("garde"));
    const Variant &same = text;
    text = same;
    EXPECT_EQ(text.toString(), QStringLiteral("garde"));
    // A number copied over a text, then read as a text, is the number's.
    Variant mixed(QStringLiteral("7.5"));
    mixed = Variant(3);
    EXPECT_EQ(mixed.toString(), QStringLiteral("3"));
}

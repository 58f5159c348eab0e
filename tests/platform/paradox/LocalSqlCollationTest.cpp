// Local SQL and key look-ups agree on text: "=" is exact and "<" / ORDER BY
// follow the bytes of the table's code page, as the stored keys do.
#include "PxlibTableWriter.h"
#include "platform/data/TField.h"
#include "platform/paradox/TQuery.h"
#include "platform/paradox/TTable.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One run of the whole fixture: the same seven codes are stored under each code page, and only the
// order expected of them changes.
struct CodePageCase
{
    int codePage;
    // Every code of the table, in the order of its bytes in that code page.
    QStringList byteOrder;
};

// Each test writes its own CODES.DB in a fresh folder, so no test sees what another has done.
class TextComparison : public ::testing::TestWithParam<CodePageCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const CodePageCase &c = GetParam();
        // Written in an order that is neither the byte order nor Unicode's.
        const QStringList codes = {QStringLiteral("?"), QStringLiteral("é"), QStringLiteral("A"), QStringLiteral("É"), QStringLiteral("Z"),
                                   QStringLiteral("a"), QStringLiteral("b")};
        PxlibTableWriter writer(dir.filePath(QStringLiteral("CODES.DB")), {{"Code", 'A', 4}, {"Rang", 'I', 4}}, 1,
                                c.codePage);
        for (int i = 0; i < codes.size(); ++i) {
            writer.setAlpha(0, encode(codes.at(i), c.codePage));
            // Rang runs from 0 to 6 in the order of writing, so the condition Rang >= 0 used below
            // holds for each row and must not change a result.
            writer.setInteger(1, i);
            writer.append();
        }
    }

    // Under code page 850 this knows only the two accented letters of the fixture, "é" as 0x82 and
    // anything else as the 0x90 of "É". A new accented code needs its own byte here.
    static QByteArray encode(const QString &text, int codePage)
    {
        QByteArray bytes;
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80)
                bytes += char(ch.unicode());
            else if (codePage == 850)
                bytes += ch == QChar(0xE9) ? '\x82' : '\x90';
            else
                bytes += char(ch.unicode()); // CP1252 is Latin-1 there
        }
        return bytes;
    }

    QStringList select(const QString &sql, const QString &parameter = QString())
    {
        TQuery query;
        query.SetDatabaseName(dir.path());
        query.SQL().SetText(sql);
        // A null string, the default, means the statement has no parameter; an empty string that
        // is not null would still be bound.
        if (!parameter.isNull())
            query.ParamByName(QStringLiteral("C"))->SetValue(Variant(parameter));
        query.Open();
        QStringList codes;
        for (query.First(); !query.Eof(); query.Next())
            codes << query.FieldByName(QStringLiteral("Code"))->AsString();
        return codes;
    }

    void openTable(TTable &table)
    {
        table.SetDatabaseName(dir.path());
        // Asked for as "codes" while the file is CODES.DB and the SQL says Codes, so the table has
        // to be found whatever the letter case.
        table.SetTableName(QStringLiteral("codes"));
        table.Open();
    }

    static QStringList codesOf(TTable &table)
    {
        QStringList codes;
        for (table.First(); !table.Eof(); table.Next())
            codes << table.FieldByName(QStringLiteral("Code"))->AsString();
        return codes;
    }

    // Outlives the tables and queries, which are local to the tests and to select, and removes the
    // folder when the fixture goes.
    QTemporaryDir dir;
};

} // namespace

TEST_P(TextComparison, OrderByFollowsTheKeyOrder)
{
    TTable table;
    openTable(table);
    // Read without any sorting, the table gives its rows in key order; that order is the reference
    // the SQL has to match, forwards and then backwards.
    EXPECT_EQ(codesOf(table), GetParam().byteOrder);
    EXPECT_EQ(select(QStringLiteral("SELECT Code FROM Codes ORDER BY Code")), GetParam().byteOrder);
    QStringList reversed = GetParam().byteOrder;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(select(QStringLiteral("SELECT Code FROM Codes WHERE Rang >= 0 ORDER BY Code DESC")), reversed);
}

TEST_P(TextComparison, EqualityIsExactInSqlAndInKeyLookUps)
{
    TTable table;
    openTable(table);
    for (const QString &code : GetParam().byteOrder) {
        // Exactly one row may come back. A comparison blind to case would return "A" along with
        // "a", and "É" along with "é".
        EXPECT_EQ(select(QStringLiteral("SELECT Code FROM Codes WHERE Code = :C"), code), QStringList{code});
        EXPECT_EQ(select(QStringLiteral("SELECT Code FROM Codes WHERE Rang >= 0 AND Code IN (:C)"), code),
                  QStringList{code});
        EXPECT_TRUE(table.FindKey({Variant(code)}));
        EXPECT_EQ(table.FieldByName(QStringLiteral("Code"))->AsString(), code);
    }
    // Only the small "b" is stored, so a capital one has to find nothing by either route.
    EXPECT_TRUE(select(QStringLiteral("SELECT Code FROM Codes WHERE Code = :C"), QStringLiteral("B")).isEmpty());
    EXPECT_FALSE(table.FindKey({Variant(QStringLiteral("B"))}));
    // CP850 has no "€": it would be written "?", yet it is not the stored "?".
    EXPECT_TRUE(select(QStringLiteral("SELECT Code FROM Codes WHERE Code = :C"), QStringLiteral("€")).isEmpty());
    EXPECT_FALSE(table.FindKey({Variant(QStringLiteral("€"))}));
}

TEST_P(TextComparison, LessThanMatchesTheKeyRange)
{
    TTable table;
    openTable(table);
    const QStringList order = GetParam().byteOrder;
    for (int i = 0; i < order.size(); ++i) {
        // Both ends of the range are included, so going from the first code to the one at i gives
        // i + 1 rows. With i = 2 these are "?", "A" and "Z", and the query for greater codes has
        // to return the other four. At the last code that remainder is empty.
        table.SetRange({Variant(order.first())}, {Variant(order.at(i))});
        const QStringList inRange = codesOf(table);
        EXPECT_EQ(inRange, order.mid(0, i + 1));
        EXPECT_EQ(select(QStringLiteral("SELECT Code FROM Codes WHERE Code <= :C ORDER BY Code"), order.at(i)), inRange);
        EXPECT_EQ(select(QStringLiteral("SELECT Code FROM Codes WHERE Code > :C ORDER BY Code"), order.at(i)),
                  order.mid(i + 1));
    }
}

TEST_P(TextComparison, GroupByKeepsLetterCaseApart)
{
    // All seven codes differ once case counts, so there are seven groups; merging "A" with "a"
    // would lose one. They are also expected in byte order although the statement has no ORDER BY.
    EXPECT_EQ(select(QStringLiteral("SELECT Code, COUNT(*) AS N FROM Codes GROUP BY Code")), GetParam().byteOrder);
}

// CP850 puts "é" (0x82) before "É" (0x90), where Unicode has them the other way round.
INSTANTIATE_TEST_SUITE_P(CodePages, TextComparison,
                         ::testing::Values(CodePageCase{850, QStringList{"?", "A", "Z", "a", "b", "é", "É"}},
                                           CodePageCase{1252, QStringList{"?", "A", "Z", "a", "b", "É", "é"}}));

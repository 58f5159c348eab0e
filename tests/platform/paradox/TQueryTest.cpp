// Local SQL queries over a generated company folder: the wizard's own
// statements answer what the rows say, parameters stay values, and errors
// say what went wrong.
#include "platform/paradox/TQuery.h"
#include "fixtures/CompanyFolderGenerator.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"

#include <QDate>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace fixtures;

namespace {

class QueryOnCompany : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir();
        CompanyOptions options;
        options.articleCount = 60;
        options.severalCodesPerRate = true;
        data = new CompanyData(CompanyFolderGenerator(7).build(options));
        // Texts that quote, percent and accent.
        data->addRow(QStringLiteral("Tva"), {{"Socie", "DEMO"}, {"Exo", 3}, {"Code", "Q1"},
                                            {"Lib", QStringLiteral("Taux l'été 100%")}, {"Cpte", "445799"},
                                            {"TypTva", "ve"}, {"Tx", 8.5}});
        folder = new QString(CompanyFolderGenerator::writeData(dir->path(), *data, options));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        delete data;
        delete dir;
    }

    // Opens sql with parameters given by name; the query stays open.
    void open(const QString &sql, const std::map<QString, Variant> &parameters = {})
    {
        query.Close();
        query.SetDatabaseName(*folder);
        query.SQL().SetText(sql);
        for (const auto &[name, value] : parameters)
            query.ParamByName(name)->SetValue(value);
        query.Open();
    }

    // One column of every row, as text.
    QStringList column(const QString &field)
    {
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.FieldByName(field)->AsString();
        return values;
    }

    QList<QVariantList> rowsOf(const char *table) const { return data->rows(QString::fromLatin1(table)); }
    QVariant valueOf(const char *table, int row, const char *field) const
    {
        return data->value(QString::fromLatin1(table), row, QString::fromLatin1(field));
    }

    static inline QTemporaryDir *dir = nullptr;
    static inline CompanyData *data = nullptr;
    static inline QString *folder = nullptr;
    TQuery query;
};

TEST_F(QueryOnCompany, CodePickListOrdersByRateThenCode)
{
    const struct {
        const char *typeClause;
        QString type; // empty: every type
    } cases[] = {
        {"", QString()},
        {" AND (TypTva = 've') ", QStringLiteral("ve")},
        {" AND (TypTva = 'ac') ", QStringLiteral("ac")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typeClause);
        open(QStringLiteral("SELECT Socie, Exo, Code, Lib, Cpte, TypTVA, Tx FROM TVA WHERE Socie = :CODE_SOCIE AND Exo = "
                            ":CODE_EXO %1 ORDER BY Tx ASC, Code ASC")
                 .arg(QString::fromLatin1(c.typeClause)),
             {{QStringLiteral("CODE_SOCIE"), Variant("DEMO")}, {QStringLiteral("CODE_EXO"), Variant(3)}});
        std::vector<std::pair<double, QString>> expected;
        for (int r = 0; r < rowsOf("Tva").size(); ++r)
            if (valueOf("Tva", r, "Exo").toInt() == 3
                && (c.type.isEmpty() || valueOf("Tva", r, "TypTva").toString() == c.type))
                expected.emplace_back(valueOf("Tva", r, "Tx").toDouble(), valueOf("Tva", r, "Code").toString());
        std::sort(expected.begin(), expected.end());
        QStringList codes;
        for (const auto &e : expected)
            codes << e.second;
        EXPECT_EQ(column(QStringLiteral("Code")), codes);
    }
}

TEST_F(QueryOnCompany, FieldsTakeTheTypesOfTheParadoxFields)
{
    open(QStringLiteral("SELECT Exo, DtFin, Flclo FROM Exo WHERE Flclo=0 AND Socie = :SOCIE ORDER BY DtFin Desc"),
         {{QStringLiteral("SOCIE"), Variant("DEMO")}});
    ASSERT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.FieldByName(QStringLiteral("Exo"))->DataType(), ftSmallint);
    EXPECT_EQ(query.FieldByName(QStringLiteral("DtFin"))->DataType(), ftDate);
    query.First();
    EXPECT_EQ(query.FieldByName(QStringLiteral("Exo"))->AsInteger(), data->openExercice);
    EXPECT_EQ(query.FieldByName(QStringLiteral("DtFin"))->AsDateTime(), EncodeDate(2014, 12, 31));

    open(QStringLiteral("Select Tx, Count(Code) as TotalCodeTVA from Tva where Socie = :CODESOCIE and Exo = :CODEEXO "
                        "and TypTva = :TYPETVA  group by Tx"),
         {{QStringLiteral("CODESOCIE"), Variant("DEMO")}, {QStringLiteral("CODEEXO"), Variant(3)},
          {QStringLiteral("TYPETVA"), Variant("ve")}});
    EXPECT_EQ(query.FieldByName(QStringLiteral("Tx"))->DataType(), ftFloat);
    EXPECT_EQ(query.FieldByName(QStringLiteral("TotalCodeTVA"))->DataType(), ftInteger);
    std::map<double, int> expected;
    for (int r = 0; r < rowsOf("Tva").size(); ++r)
        if (valueOf("Tva", r, "Exo").toInt() == 3 && valueOf("Tva", r, "TypTva").toString() == QLatin1String("ve"))
            ++expected[valueOf("Tva", r, "Tx").toDouble()];
    std::map<double, int> counted;
    for (query.First(); !query.Eof(); query.Next())
        counted[query.FieldByName(QStringLiteral("Tx"))->AsFloat()] =
            query.FieldByName(QStringLiteral("TotalCodeTVA"))->AsInteger();
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(counted[19.6], 2); // the second sales code at 19,6 %

    open(QStringLiteral("SELECT Code, Lib FROM Tva WHERE Code = 'V1' AND Exo = 3"));
    EXPECT_EQ(query.FieldByName(QStringLiteral("Code"))->DataType(), ftString);
    EXPECT_EQ(query.FieldByName(QStringLiteral("Code"))->Size(), 2);
    EXPECT_EQ(query.FieldByName(QStringLiteral("Lib"))->Size(), 30);
}

TEST_F(QueryOnCompany, ValuesOfEveryKindSelectRows)
{
    const struct {
        const char *sql;
        const char *parameter;
        Variant value;
        QStringList codes;
    } cases[] = {
        // a float compared with the stored rate
        {"Select Code from TVA where Exo = 3 and Tx = :TAUX and TypTva = 'ac'", "TAUX", Variant(19.6), {"A1"}},
        {"SELECT Code FROM \"Tva.db\" WHERE Exo = 3 AND Code IN ('V2', 'A2', 'ZZ') ORDER BY Code", nullptr, Variant(),
         {"A2", "V2"}},
        // quotes and percent signs are text
        {"SELECT Code FROM Tva.db WHERE Lib = :L", "L", Variant(QStringLiteral("Taux l'été 100%")), {"Q1"}},
        {"SELECT Code FROM Tva WHERE Lib LIKE :L AND Exo = 3", "L", Variant(QStringLiteral("%L'ÉTÉ 100%")), {"Q1"}},
        {"SELECT Code FROM Tva WHERE UPPER(Lib) = :L", "L", Variant(QStringLiteral("TAUX L'ÉTÉ 100%")), {"Q1"}},
        // an injection attempt stays one value
        {"SELECT Code FROM Tva WHERE Code = :C", "C", Variant(QStringLiteral("x' OR '1'='1")), {}},
        {"SELECT Code FROM Tva WHERE Code = :C", "C", Variant(QStringLiteral("Q1; DELETE FROM Tva")), {}},
        // a date parameter against a date field
        {"SELECT Exo AS Code FROM Exo WHERE DtFin >= :D ORDER BY Exo", "D", Variant::fromDateTime(EncodeDate(2013, 12, 31)),
         {"2", "3"}},
        {"SELECT DISTINCT Exo AS Code FROM Tva WHERE Tx > :T ORDER BY Exo DESC", "T", Variant(19.7), {"3", "2", "1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        std::map<QString, Variant> parameters;
        if (c.parameter)
            parameters[QString::fromLatin1(c.parameter)] = c.value;
        open(QString::fromUtf8(c.sql), parameters);
        EXPECT_EQ(column(QStringLiteral("Code")), c.codes);
    }
}

TEST_F(QueryOnCompany, AccountPickListKeepsTheAccountsOfItsSide)
{
    for (const char *prefix : {"7", "6"}) {
        SCOPED_TRACE(prefix);
        open(QStringLiteral("SELECT Socie, Exo, Cpte, Lib FROM PCExo WHERE Socie = :CODE_SOCIE AND Exo = :CODE_EXO  AND "
                            "(Cpte like '%1%') ")
                 .arg(QLatin1String(prefix)),
             {{QStringLiteral("CODE_SOCIE"), Variant("DEMO")}, {QStringLiteral("CODE_EXO"), Variant(3)}});
        int expected = 0;
        for (int r = 0; r < rowsOf("PCExo").size(); ++r)
            expected += valueOf("PCExo", r, "Exo").toInt() == 3
                        && valueOf("PCExo", r, "Cpte").toString().startsWith(QLatin1String(prefix));
        ASSERT_GT(expected, 0);
        const QStringList accounts = column(QStringLiteral("Cpte"));
        EXPECT_EQ(accounts.size(), expected);
        for (const QString &account : accounts)
            EXPECT_TRUE(account.startsWith(QLatin1String(prefix))) << account.toStdString();
    }
}

TEST_F(QueryOnCompany, ArticleQueryJoinsAccountsRatesArticlesAndFamilies)
{
    // The statement as the wizard builds it for the sales side, pieces joined with no separator.
    const QString sql = QStringLiteral(
        "SELECT CP.TvaVt as AncienTVACode, T.Tx as AncienTVATaux, FA.Code as FamArtCode, FA.Libelle as FamArtLib, "
        " CP.Artic as ArticCode, A.LibCourt as ArticLib, CP.Pays as PaysCode, CP.STva as STvaCode, CP.CptVt as "
        "AncienCompte FROM CPTAR CP INNER JOIN Tva T ON Tva.Code = TvaVt INNER JOIN Artic A ON A.Code = CP.Artic "
        "INNER JOIN FamArt FA ON FA.Code = A.FamAr WHERE T.Exo = :EXO AND A.Sup != '2'AND A.Type != 'L'AND A.Type != "
        "'P'AND A.Type != 'T'AND CP.TvaVt  IN ('V1','V2')");
    open(sql, {{QStringLiteral("EXO"), Variant(3)}});

    QMap<QString, int> articleRow;
    for (int r = 0; r < rowsOf("Artic").size(); ++r)
        articleRow[valueOf("Artic", r, "Code").toString()] = r;
    QStringList expected;
    for (int r = 0; r < rowsOf("Cptar").size(); ++r) {
        const QString code = valueOf("Cptar", r, "TvaVt").toString();
        const int a = articleRow.value(valueOf("Cptar", r, "Artic").toString(), -1);
        if ((code != QLatin1String("V1") && code != QLatin1String("V2")) || a < 0)
            continue;
        const QString type = valueOf("Artic", a, "Type").toString();
        if (valueOf("Artic", a, "Sup").toInt() == 2 || type == QLatin1String("L") || type == QLatin1String("P")
            || type == QLatin1String("T"))
            continue;
        expected << valueOf("Cptar", r, "Artic").toString() + QLatin1Char('/') + valueOf("Cptar", r, "Pays").toString();
    }
    ASSERT_FALSE(expected.isEmpty());
    QStringList found;
    for (query.First(); !query.Eof(); query.Next()) {
        found << query.FieldByName(QStringLiteral("ArticCode"))->AsString() + QLatin1Char('/')
                     + query.FieldByName(QStringLiteral("PaysCode"))->AsString();
        const QString code = query.FieldByName(QStringLiteral("AncienTVACode"))->AsString();
        EXPECT_DOUBLE_EQ(query.FieldByName(QStringLiteral("AncienTVATaux"))->AsFloat(),
                         code == QLatin1String("V1") ? 19.6 : 5.5);
        EXPECT_FALSE(query.FieldByName(QStringLiteral("FamArtLib"))->AsString().isEmpty());
    }
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);

    open(QStringLiteral("SELECT TvaVt FROM Cptar GROUP BY TvaVt"));
    QSet<QString> codes;
    for (int r = 0; r < rowsOf("Cptar").size(); ++r)
        codes.insert(valueOf("Cptar", r, "TvaVt").toString());
    QStringList sortedCodes = codes.values();
    sortedCodes.sort();
    EXPECT_EQ(column(QStringLiteral("TvaVt")), sortedCodes);
}

TEST_F(QueryOnCompany, ErrorsNameTheirCause)
{
    const struct {
        const char *sql;
        const char *message; // a part of the error text
    } cases[] = {
        {"SELECT * FROM Absente", "Absente"},
        {"SELECT Inconnue FROM Tva", "Inconnue"},
        {"SELECT Code FROM Tva WHERE Code = :C", "Valeur manquante pour le paramètre 'C'"},
        {"DELETE FROM Tva", "Tva"},
        {"CREATE TEMP TABLE x(a)", "les modifications passent par les tables"},
        {"SELECT 1 FROM Tva; SELECT 2 FROM Tva", "une seule instruction"},
        {"SELECT * FROM \"../Tva\"", "Nom de table invalide"},
        {"", "vide"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        query.Close();
        query.SetDatabaseName(*folder);
        query.SQL().SetText(QString::fromUtf8(c.sql));
        try {
            query.Open();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << e.Message().toStdString();
        }
        EXPECT_FALSE(query.Active());
        EXPECT_THROW(query.ExecSQL(), EDatabaseError);
    }
}

TEST_F(QueryOnCompany, ResultIsReadOnlyAndNavigable)
{
    open(QStringLiteral("SELECT Code FROM Tva WHERE Exo = 1 AND TypTva = 'ac' ORDER BY Code"));
    EXPECT_EQ(query.RecordCount(), 7);
    query.Last();
    EXPECT_EQ(query.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("A7"));
    EXPECT_EQ(query.RecNo(), 7);
    const TBookmark last = query.GetBookmark();
    query.First();
    query.MoveBy(2);
    EXPECT_EQ(query.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("A3"));
    query.GotoBookmark(last);
    EXPECT_EQ(query.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("A7"));
    query.SetRecNo(4);
    EXPECT_EQ(query.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("A4"));
    EXPECT_TRUE(query.Locate(QStringLiteral("Code"), Variant("A2")));
    EXPECT_EQ(query.RecNo(), 2);
    EXPECT_THROW(query.Edit(), EDatabaseError);
    EXPECT_THROW(query.Append(), EDatabaseError);
}

TEST_F(QueryOnCompany, ParametersFollowTheText)
{
    query.SQL().SetText(QStringLiteral("SELECT Code FROM Tva WHERE Socie = :Socie AND Exo = :Exo AND Code = :socie"));
    ASSERT_EQ(query.ParamCount(), 2);
    EXPECT_EQ(query.Params(0)->Name(), QStringLiteral("Socie"));
    query.ParamByName(QStringLiteral("SOCIE"))->SetAsString(QStringLiteral("DEMO"));
    EXPECT_THROW(query.ParamByName(QStringLiteral("Absent")), EDatabaseError);
    // A new text keeps the value of a name it still uses.
    query.SQL().SetText(QStringLiteral("SELECT Code FROM Tva WHERE Socie = :SOCIE"));
    ASSERT_EQ(query.ParamCount(), 1);
    EXPECT_EQ(query.ParamByName(QStringLiteral("Socie"))->AsString(), QStringLiteral("DEMO"));
    query.SetDatabaseName(*folder);
    query.Prepare();
    EXPECT_TRUE(query.Prepared());
    query.Open();
    EXPECT_EQ(query.RecordCount(), rowsOf("Tva").size());
}

} // namespace

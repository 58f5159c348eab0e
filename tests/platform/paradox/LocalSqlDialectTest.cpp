// The engine's dialect rewritten for SQLite, and its case-blind LIKE.
#include "platform/paradox/LocalSqlDialect.h"
#include "platform/paradox/LocalSqlFunctions.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A statement in the engine's dialect and what its translation must give: the text for SQLite,
// then the tables and parameters it names, in the order they are first met.
struct DialectCase
{
    const char *engine;
    const char *sqlite;
    const char *tables;     // joined by ","
    const char *parameters; // joined by ","
};

// A table name comes out in double quotes, without its .db ending and in the spelling of the
// statement, whichever quotes it had. The list of tables keeps only the first spelling, so Tva and
// then TVA give Tva alone. Once a table has an alias, SQLite no longer accepts its own name as a
// qualifier, which is why Tva.Code becomes "T".Code.
const DialectCase dialectCases[] = {
    {"SELECT Tx FROM TVA WHERE Code = :CODETVA", R"(SELECT Tx FROM "TVA" WHERE Code = ?1)", "TVA", "CODETVA"},
    {"select * from Tva.db", R"(select * from "Tva")", "Tva", ""},
    {R"(select * from "Tva.db" t)", R"(select * from "Tva" t)", "Tva", ""},
    {"select * from 'Tva.DB'", R"(select * from "Tva")", "Tva", ""},
    // one number per name, whatever its letter case
    {"SELECT 1 FROM A WHERE x = :P AND y = :q AND z = :p", R"(SELECT 1 FROM "A" WHERE x = ?1 AND y = ?2 AND z = ?1)", "A",
     "P,q"},
    // a colon inside a literal is text, not a parameter
    {"SELECT Nom FROM Verrous WHERE Nom = 'a :b'", R"(SELECT Nom FROM "Verrous" WHERE Nom = 'a :b')", "Verrous", ""},
    // the table's own name where the statement gave it an alias
    {"SELECT T.Tx FROM CPTAR CP INNER JOIN Tva T ON Tva.Code = TvaVt",
     R"(SELECT T.Tx FROM "CPTAR" CP INNER JOIN "Tva" T ON "T".Code = TvaVt)", "CPTAR,Tva", ""},
    {"SELECT a.Code FROM Artic a, Tva.db AS t WHERE a.x = t.y GROUP BY a.Code",
     R"(SELECT a.Code FROM "Artic" a, "Tva" AS t WHERE a.x = t.y GROUP BY a.Code)", "Artic,Tva", ""},
    // the same table twice is made once
    {"SELECT 1 FROM Tva WHERE Code IN (SELECT TvaVt FROM Cptar) AND Exo IN (SELECT Exo FROM TVA)",
     R"(SELECT 1 FROM "Tva" WHERE Code IN (SELECT TvaVt FROM "Cptar") AND Exo IN (SELECT Exo FROM "TVA"))", "Tva,Cptar", ""},
    {"SELECT 1 FROM Tva -- FROM Cptar :X\n", "SELECT 1 FROM \"Tva\" -- FROM Cptar :X\n", "Tva", ""},
};

TEST(LocalSqlDialect, RewritesTablesAliasesAndParameters)
{
    for (const DialectCase &c : dialectCases) {
        SCOPED_TRACE(c.engine);
        const LocalSqlStatement statement = translateLocalSql(QString::fromUtf8(c.engine));
        EXPECT_EQ(statement.sql, QString::fromUtf8(c.sqlite));
        EXPECT_EQ(statement.tables.join(QLatin1Char(',')), QString::fromUtf8(c.tables));
        EXPECT_EQ(statement.parameters.join(QLatin1Char(',')), QString::fromUtf8(c.parameters));
    }
}

TEST(LocalSqlDialect, RefusesTablesNamedWithAFolder)
{
    // A parent folder, an absolute path and a drive letter; the last has no slash, so the colon
    // alone has to be enough for a refusal.
    for (const char *sql : {"SELECT * FROM \"../Tva.db\"", "SELECT * FROM '/tmp/Tva'", "SELECT * FROM 'C:Tva'"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(translateLocalSql(QString::fromUtf8(sql)), EDatabaseError);
    }
}

// An escape of 0 means that the pattern has no escape character.
struct LikeCase
{
    const char *pattern;
    const char *text;
    char16_t escape;
    bool matches;
};

// The pattern has to cover the whole text: "7%" fails on "607100" although it holds a 7, and
// "%a%b" fails on a text ending in c. "_" stands for exactly one character, so "a_c" does not
// match "ac". With "!" as escape, "100!%" asks for a real percent sign and so refuses "1000".
const LikeCase likeCases[] = {
    {"7%", "706100", 0, true},
    {"7%", "607100", 0, false},
    {"%été%", "TAUX D'ÉTÉ", 0, true}, // accented letters too ignore case
    {"œuvre", "ŒUVRE", 0, true},
    {"a_c", "abc", 0, true},
    {"a_c", "ac", 0, false},
    {"%", "", 0, true},
    {"100!%", "100%", u'!', true},
    {"100!%", "1000", u'!', false},
    {"%a%b%", "xxaxxbxx", 0, true},
    {"%a%b", "xxaxxbxxc", 0, false},
};

TEST(LocalSqlDialect, LikeIgnoresCaseOfEveryLetter)
{
    for (const LikeCase &c : likeCases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        // Both sides are decoded from UTF-8 first, so that "é" is compared as one letter and not
        // as two bytes.
        EXPECT_EQ(localSqlLike(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text), c.escape), c.matches);
    }
}

} // namespace

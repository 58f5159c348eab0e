// Malformed expressions and ExprTree bytes: each gives the parser's own
// error or a read error naming the property, keeps the previous expression,
// and never crashes or exhausts the stack. Both readers are fuzzed.
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/RGExprPrint.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/expr/TRGExprTreeStream.h"
#include "reportg/model/expr/TRGParser.h"
#include "support/MutationFuzzer.h"

#include <gtest/gtest.h>

using namespace rgtest;

namespace {

// Drives a parser by two routes, ExprTree bytes through ReadExprTree and text through
// SetExpression. Hand-built inputs check the exact message and that the earlier expression
// survives; fuzzed ones only sort the outcomes, as an expected exception ends the case quietly and
// accepted input goes on to evaluation. Trees that were read need ResolveFields before evaluation,
// while parsed text is already linked. Byte arrays are spelled as integers here so that values
// above 0x7F need no casts.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// 1 + 2, numeric: the seed the bad trees are made from.
const QByteArray onePlusTwo = bytes({1, 2, 20, 0, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F, 3, 2, 0, 0, 0, 0, 0,
                                     0, 0, 0x80, 0x00, 0x40});

class BadExprTree : public ::testing::Test
{
protected:
    // The kept expression is a lone text constant, so it needs no field lookup and the null owner
    // is enough. It differs from every tree in the cases, so a partial replacement would show.
    BadExprTree() { parser.SetExpression(QStringLiteral("\"kept\"")); }

    // Reads into the parser; returns the read error's message.
    QString readError(const QByteArray &data)
    {
        // Writing leaves the position at the end of the data, so the stream must be rewound or the
        // reader would find nothing to read.
        TMemoryStream stream;
        stream.WriteBuffer(data.constData(), data.size());
        stream.SetPosition(0);
        try {
            // Only EReadError is turned into a message; another exception type leaves this helper
            // and fails the test. The empty string returned at the end therefore means that the
            // bytes were accepted.
            parser.ReadExprTree(stream);
        } catch (const EReadError &e) {
            EXPECT_EQ(PrintExprTree(parser.Tree()), QStringLiteral("\"kept\""));
            return e.Message();
        }
        return QString();
    }

    TRGParser parser{nullptr};
};

// A node is a kind byte, a type byte, its own data, then its children, with 0 for an absent child.
// Kind 1 carries a 16-bit rule, 2 a function number, 3 a constant, 4 a field name after a 32-bit
// length. So "length" announces 16 bytes where one follows, FF FF FF FF reads as -1, and
// "truncated" keeps 20 of 28 bytes, cutting the second number after 2 of its 10.
TEST_F(BadExprTree, EachFaultIsARefusalNamingTheProperty)
{
    // The last 0 of each group is the absent left operand, so the next group becomes the right
    // one. No innermost operand ever comes: the depth has to be refused before the reader runs out
    // of data, or the message would differ.
    QByteArray deep;
    for (int i = 0; i < RGMaxExprDepth + 5; ++i)
        deep += bytes({1, 2, 13, 0, 0}); // unary minus, again and again
    const struct
    {
        const char *what;
        QByteArray data;
        const char *reason;
    } cases[] = {
        {"kind", bytes({9, 2}), "genre de nœud 9 inconnu"},
        {"type", bytes({3, 7}), "type 7 inconnu"},
        {"rule", bytes({1, 2, 15, 0}), "opérateur 15 inconnu"},
        {"function", bytes({2, 2, 36, 0}), "fonction 36 inconnue"},
        {"length", bytes({4, 2, 0x10, 0, 0, 0, 'a'}), "longueur 16 hors des données"},
        {"negative length", bytes({3, 1, 0xFF, 0xFF, 0xFF, 0xFF}), "longueur -1 hors des données"},
        {"truncated", onePlusTwo.left(20), "fin des données inattendue"},
        {"operand", bytes({1, 2, 20, 0, 0, 0}), "opérandes manquants"},
        {"depth", deep, "imbrication de plus de 512 niveaux"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readError(c.data), QStringLiteral("Propriété ExprTree incorrecte : ") + QString::fromUtf8(c.reason))
            << c.what;
    // The same parser must still accept a good tree after the refusals. This also shows that
    // readError reports the bytes' faults and not a reader that refuses everything.
    EXPECT_EQ(readError(onePlusTwo), QString());
    EXPECT_EQ(PrintExprTree(parser.Tree()), QStringLiteral("(1 20 2):N"));
}

// The three texts get deep in different ways: open parentheses, prefix operators, and a flat sum
// whose left grouping puts each addition inside the next.
TEST(BadExprText, NestingPastTheCapIsRefusedWithoutRecursingFurther)
{
    TRGParser parser(nullptr);
    parser.SetShowErrors(false);
    parser.SetExpression(QStringLiteral("1"));
    const QString message = QStringLiteral("Expression trop imbriquée (plus de 512 niveaux)");
    for (const QString &text : {QString(100000, QLatin1Char('(')) + QLatin1Char('1'),
                                QString(100000, QLatin1Char('-')) + QLatin1Char('1'),
                                QStringLiteral("1") + QStringLiteral(" + 1").repeated(100000)}) {
        try {
            parser.SetExpression(text);
            ADD_FAILURE() << "accepted";
        } catch (const ERGSyntaxError &e) {
            EXPECT_EQ(e.Message(), message);
        }
        EXPECT_EQ(parser.Expression(), QStringLiteral("1"));
    }
    // Just under the cap is fine.
    parser.SetExpression(QStringLiteral("1") + QStringLiteral(" + 1").repeated(RGMaxExprDepth - 1));
    EXPECT_TRUE(parser.EvaluateAsBoolean(nullptr));
    // 511 additions join 512 ones, so the result equals the cap only if no term was lost on the
    // way down.
    EXPECT_EQ(double(parser.Tree()->Number), double(RGMaxExprDepth));
}

// The seeds mix the four field types with functions, dates, escapes and a division by zero, so
// that mutations start from text that already reaches deep into the parser.
TEST(ExprFuzz, MutatedTextsParseOrGiveTheParsersError)
{
    FakeOwner owner;
    owner.AddField(QStringLiteral("a"), rgdtNumeric);
    owner.AddField(QStringLiteral("t"), rgdtAlphanumeric);
    owner.AddField(QStringLiteral("d"), rgdtDateTime);
    owner.AddField(QStringLiteral("m"), rgdtCurrency);
    FakePrint print;
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("expression");
    target.seeds = {"si(a > 1 Et Non (t = \"x\\d128\"), chaine(m * 2, \"$\"), gauche(t, 2) + 'a')",
                    "extrac(t, 1, 2) + nversaformat(\"0.00\", a ^ 2 % 3 / 0) + dhversaformat(\"dd\", d + 1)",
                    "semaine({01/01/2021}) - page() * hauteurpage(2) <> arr(m, 2) Ou -a <= 1e3"};
    target.tokens = {"(", ")", ",", ";", "\"", "'", "{", "}", "\\", "\\d", "-", "^", "%", "/", "Non ", " Et ",
                     "si(", "a", "m", "t", "d", "1e", ".", "0", "\n"};
    target.read = [&](const QByteArray &input) {
        // A fresh parser for each input keeps one case from depending on the text or tree left by
        // the one before.
        TRGParser parser(&owner);
        parser.SetShowErrors(false);
        try {
            // Latin-1 maps each byte to one character, so no mutated byte is lost or merged before
            // the lexer sees it.
            parser.SetExpression(QString::fromLatin1(input));
        } catch (const ERGParserError &) {
            return;
        }
        // Accepted text must also evaluate, first with a print object and then without one, since
        // functions such as page() and hauteurpage() are among the seeds.
        parser.EvaluateAsBoolean(&print);
        parser.EvaluateAsBoolean(nullptr);
    };
    target.defaultCases = 1500;
    testsupport::runFuzzTarget(target);
}

TEST(ExprFuzz, MutatedTreesReadOrGiveAReadError)
{
    FakeOwner owner;
    owner.AddField(QStringLiteral("a"), rgdtNumeric);
    owner.AddField(QStringLiteral("t"), rgdtAlphanumeric);
    TRGParser source(&owner);
    QList<QByteArray> seeds;
    for (const char *text : {"si(a > 1, gauche(t, 2), extrac(t, 1, a)) + chaine({01/02/2024}, \"dd\")",
                             "-a ^ 2 % 3 / 0 + arr(a, 2) * hauteurpage(2)", "Non (a = 1) Et rupture(t) Ou 1"}) {
        source.SetExpression(QString::fromLatin1(text));
        // Seeds are written from parsed trees and not typed as bytes, so they follow the writer if
        // the format changes.
        seeds << rgWriteExprTree(source.Tree());
    }
    FakePrint print;
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("exprtree");
    target.seeds = seeds;
    // FF FF FF 7F is the largest positive 32-bit length, 2147483647, which no input here can
    // satisfy.
    target.tokens = {QByteArray(1, '\0'), "\x01", "\x02", "\x03", "\x04", "\x01\x02\x14\x00", "\x02\x01\x13",
                     "\xFF\xFF\xFF\x7F", "\x03\x00\x00\x00"};
    target.read = [&](const QByteArray &input) {
        TRGParser parser(&owner);
        TMemoryStream stream;
        stream.WriteBuffer(input.constData(), input.size());
        stream.SetPosition(0);
        try {
            parser.ReadExprTree(stream);
        } catch (const EReadError &) {
            return;
        }
        // Reading leaves field names unlinked. A mutated name may match neither field, so
        // evaluation is also exercised on references that found nothing.
        parser.ResolveFields();
        parser.EvaluateAsBoolean(&print);
    };
    target.defaultCases = 1500;
    testsupport::runFuzzTarget(target);
}

} // namespace

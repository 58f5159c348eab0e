// The expression language's grammar and types: text in, printed tree out
// (rule numbers and type letters), then what SetExpression makes of it.
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/RGExprPrint.h"

#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/expr/TRGExprBuilder.h"
#include "reportg/model/expr/TRGParser.h"

#include <gtest/gtest.h>

using namespace rgtest;

namespace {

// Fields named like the lexer's corner cases, so that they print.
void addFields(FakeOwner &owner)
{
    // Each name sits next to something else the lexer knows: Andre and Notes begin with keywords,
    // 12e is a number with an unfinished exponent, .5 and 1.2.3 are nearly numbers, and the space
    // in Total 1 forces quotes.
    for (const char *name : {"a", "b", "c", "Andre", "Notes", "12e", ".5", "1.2.3", "Total 1"})
        owner.AddField(QString::fromLatin1(name), rgdtNumeric);
    owner.AddField(QStringLiteral("t"), rgdtAlphanumeric);
    owner.AddField(QStringLiteral("d"), rgdtDateTime);
    owner.AddField(QStringLiteral("m"), rgdtCurrency);
    owner.AddField(QStringLiteral("l"), rgdtListBox);
    owner.AddField(QStringLiteral("img"), rgdtImage);
    // The dotted name exists as a field of its own beside the plain Qte of iteration I1, so the
    // dotted text has a field to print.
    owner.AddField(QStringLiteral("I1.Qte"), rgdtNumeric);
    owner.AddField(QStringLiteral("Qte"), rgdtNumeric).iterationName = QStringLiteral("I1");
}

// In the printed tree @ marks a field, a number between operands is the rule, and the letter after
// the colon is the result type. The rules seen here are 13 unary minus, 14 Not, 16 ^, 17 *, 20 +,
// 21 -, 22 <, 26 =, 28 And and 29 Or. A dot stands for an absent argument, and constants print
// without a type.
struct GrammarCase
{
    const char *text;
    const char *tree;
};

class ExprGrammar : public ::testing::TestWithParam<GrammarCase>
{
};

// The builder is called directly, so the tree is seen before SetExpression judges its types:
// gauche(,1) builds here with the untyped letter, yet is refused as a type error in the cases
// further down.
TEST_P(ExprGrammar, BuildsTheTree)
{
    FakeOwner owner;
    addFields(owner);
    TRGExprBuilder builder(&owner, nullptr);
    // Build needs the closing semicolon. Text given to SetExpression must not have one: "a;" is a
    // syntax error there.
    const std::unique_ptr<TRGExprNode> tree = builder.Build(QString::fromUtf8(GetParam().text) + QLatin1Char(';'));
    EXPECT_EQ(PrintExprTree(tree.get()), QString::fromUtf8(GetParam().tree));
}

// ^ and * share one level, so 2 * 3 ^ 2 groups as (2 * 3) ^ 2, which is 36 and not 18. Unary minus
// and Not bind tighter than the operator after them, And tighter than Or. An escape takes up to
// three digits: \d0651 is code 65, "A", followed by a plain 1, and \h1FF is 511, capped to 255.
// Without digits, \h and \d give just their letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExprGrammar,
    ::testing::Values(
        // Grouping: every binary operator groups from the left.
        GrammarCase{"a - b - c", "((@a:N 21 @b:N):N 21 @c:N):N"},
        GrammarCase{"2 * 3 ^ 2", "((2 17 3):N 16 2):N"},
        GrammarCase{"Not a = b", "((14 @a:N):N 26 @b:N):N"},
        GrammarCase{"a Or b And c", "(@a:N 29 (@b:N 28 @c:N):N):N"},
        GrammarCase{"a + b * c < 2 = 1", "(((@a:N 20 (@b:N 17 @c:N):N):N 22 2):N 26 1):N"},
        GrammarCase{"-a ^ 2", "((13 @a:N):N 16 2):N"},
        GrammarCase{"(a - (b - c))", "(@a:N 21 (@b:N 21 @c:N):N):N"},
        // Keywords in any case, French synonyms; longer words are names.
        GrammarCase{"a ET b ou NON c", "((@a:N 28 @b:N):N 29 (14 @c:N):N):N"},
        GrammarCase{"a and b OR not c", "((@a:N 28 @b:N):N 29 (14 @c:N):N):N"},
        GrammarCase{"Andre + Notes", "(@Andre:N 20 @Notes:N):N"},
        // Longest match, a tie going to the number.
        GrammarCase{"1.5e3", "1500"},
        GrammarCase{"1E-2 + 12.", "(0.01 20 12):N"},
        GrammarCase{"12e", "@12e:N"},
        GrammarCase{".5", "@.5:N"},
        GrammarCase{"1.2.3", "@1.2.3:N"},
        GrammarCase{"I1.Qte", "@I1.Qte:N"},
        GrammarCase{"'Total 1' * 2", "(@Total 1:N 17 2):N"},
        // Strings and their escapes (codes are code-page 1252, capped at 255).
        GrammarCase{"\"\" + \"a\"", "(\"\" 20 \"a\"):A"},
        GrammarCase{"\"\\d128\\d0651\\hFF\\h\\d\"", "\"€A1ÿhd\""},
        GrammarCase{"\"\\d999\\h1FF\"", "\"ÿÿ\""},
        GrammarCase{"\"a\\\"b\\tc\\q\"", "\"a\"b\tcq\""},
        // Calls: argument lists lean left; a leading comma leaves a hole.
        GrammarCase{"extrac(t, 1, 2)", "extrac(@t:A, 1, 2):A"},
        GrammarCase{"EXTRAC(t, 1, 2)", "extrac(@t:A, 1, 2):A"},
        GrammarCase{"gauche(,1)", "gauche(·, 1):-"},
        GrammarCase{"page()", "page(·):N"},
        GrammarCase{"Middle(l, 1, 2)", "extrac(@l:A, 1, 2):A"}));

} // namespace

namespace {

// What SetExpression accepts: the root's type letter (with the currency
// dimension), or the message of the refusal.
struct ExprTypeCase
{
    const char *text;
    const char *outcome;
};

class ExprTypes : public ::testing::TestWithParam<ExprTypeCase>
{
};

// Folds acceptance and refusal into one string so that a table row can expect either. Exceptions
// outside the ERGParserError family are not caught and fail the test.
QString outcomeOf(TRGParser &parser, const QString &text)
{
    try {
        parser.SetExpression(text);
    } catch (const ERGParserError &e) {
        return e.Message();
    }
    // Empty text is accepted and leaves no tree, while blanks alone are a type error, so the null
    // check must come before the root is read.
    if (!parser.Tree())
        return QStringLiteral("vide");
    // Indexed by the value of ResultType, so the letters must keep the order of the enumerators: 1
    // is text, 2 numeric and 3 date, as in the type bytes of an ExprTree.
    static const char letters[] = "-ANDICL";
    const TRGExprNode &root = *parser.Tree();
    const QString out = QString(QLatin1Char(letters[root.ResultType]));
    return root.ResultType == rgdtCurrency ? out + QString::number(root.CurrencyDimension) : out;
}

TEST_P(ExprTypes, TypesTheRoot)
{
    // Captures messages that would be shown, so the last check proves that SetShowErrors(false)
    // leaves the exception as the only report.
    RecordedMessages ui;
    FakeOwner owner;
    addFields(owner);
    TRGParser parser(&owner);
    parser.SetShowErrors(false);
    EXPECT_EQ(outcomeOf(parser, QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().outcome));
    EXPECT_TRUE(ui.messages.isEmpty());
}

// A product adds currency dimensions and a quotient subtracts them: m * m / m gives 1 + 1 - 1 = 1,
// hence C1, and m / m gives 0, a plain number. A root left at 2 or -1, as in m * m or 1 / m, is
// refused. Names are looked up as the text is read, so "zz )" reports the field before the stray
// parenthesis, and fn(zz) reports zz before fn. Lines and columns count from 1, and an unclosed
// quote or brace is reported where it opens.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExprTypes,
    ::testing::Values(
        ExprTypeCase{"", "vide"},
        ExprTypeCase{"   ", "Erreur de type"},
        ExprTypeCase{"\"a\" + \"b\"", "A"},
        ExprTypeCase{"\"a\" - \"b\"", "Erreur de type"},
        // Amounts: the dimension counts the amounts multiplied together.
        ExprTypeCase{"m * m", "Erreur de type"},
        ExprTypeCase{"m * m / m", "C1"},
        ExprTypeCase{"m / m", "N"},
        ExprTypeCase{"m * 2 + 1", "C1"},
        ExprTypeCase{"m ^ 2 / m", "C1"},
        ExprTypeCase{"m ^ a", "Erreur de type"},
        ExprTypeCase{"1 / m", "Erreur de type"},
        ExprTypeCase{"m % m", "C1"},
        ExprTypeCase{"m % 2", "Erreur de type"},
        ExprTypeCase{"m > 1", "N"},
        ExprTypeCase{"-m", "C1"},
        ExprTypeCase{"abs(m)", "C1"},
        ExprTypeCase{"arr(m * 3, 2)", "C1"},
        ExprTypeCase{"Not m", "Erreur de type"},
        // Dates.
        ExprTypeCase{"1 + d", "D"},
        ExprTypeCase{"d - d", "D"},
        ExprTypeCase{"d + t", "Erreur de type"},
        ExprTypeCase{"{01/02/2024} < d", "N"},
        ExprTypeCase{"{32/13/2024}", "Erreur de type"},
        ExprTypeCase{"{12:30}", "D"},
        // Function signatures.
        ExprTypeCase{"si(1, \"a\", 2)", "Erreur de type"},
        ExprTypeCase{"si(1, \"a\", \"b\")", "A"},
        ExprTypeCase{"si(1, m, m)", "C1"},
        ExprTypeCase{"si(1, 2)", "Erreur de type"},
        ExprTypeCase{"gauche(t)", "Erreur de type"},
        ExprTypeCase{"gauche(,1)", "Erreur de type"},
        ExprTypeCase{"hauteurpage()", "N"},
        ExprTypeCase{"hauteurpage(1)", "N"},
        ExprTypeCase{"rupture(t)", "N"},
        ExprTypeCase{"rupture(img)", "N"},
        ExprTypeCase{"rupture(1)", "Erreur de type"},
        ExprTypeCase{"chaine(d, \"dd\")", "A"},
        ExprTypeCase{"chaine(t)", "Erreur de type"},
        ExprTypeCase{"monnaie(1, 1)", "C1"},
        ExprTypeCase{"l + \"x\"", "A"},
        ExprTypeCase{"img", "Erreur de type"},
        // Unknown names, syntax errors, lexical errors.
        ExprTypeCase{"13e", "Erreur, champ inconnu : 13e"},
        ExprTypeCase{"zz + 1", "Erreur, champ inconnu : zz"},
        ExprTypeCase{"fn(zz)", "Erreur, champ inconnu : zz"},
        ExprTypeCase{"fn(1)", "Erreur, fonction inconnue : fn"},
        ExprTypeCase{"compteurpage()", "La fonction compteurpage ne doit être utilisée que dans la formule d'un champ calcul"},
        ExprTypeCase{"1 +", "Erreur de syntaxe"},
        ExprTypeCase{"a;", "Erreur de syntaxe"},
        ExprTypeCase{"fn(1 2)", "Erreur de syntaxe"},
        ExprTypeCase{"zz )", "Erreur, champ inconnu : zz"},
        ExprTypeCase{"gauche(,)", "Erreur de syntaxe"},
        ExprTypeCase{"1 + # 2", "Caractère inattendu « # » en ligne 1, colonne 5"},
        ExprTypeCase{"a +\n 'Total", "Caractère inattendu « ' » en ligne 2, colonne 2"},
        ExprTypeCase{"\"abc", "Caractère inattendu « \" » en ligne 1, colonne 1"},
        ExprTypeCase{"{01/02", "Caractère inattendu « { » en ligne 1, colonne 1"}));

} // namespace

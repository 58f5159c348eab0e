// Values the evaluator computes: arithmetic with its absorbed errors, the
// functions, the page functions with and without a generation, and the
// operands it must not read.
#include "reportg/model/support/RGExprFakes.h"

#include "reportg/model/base/TRGData.h"
#include "reportg/model/expr/RGExpressionClock.h"
#include "reportg/model/expr/TRGParser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace rgtest;

namespace {

// Evaluates expression texts and checks the number or text they yield, from plain arithmetic to
// page, currency and clock functions. The usual path is SetExpression to build the tree,
// EvaluateAsBoolean to compute it, then a look at the root node, which holds the result. A fake
// owner supplies fields and formula settings, and a fake print supplies the state of a generation;
// passing null instead of a print evaluates outside one. Owners, prints and parsers are local to
// their test, but the injected clock is not and has to be taken out again.
struct ExprValueCase
{
    const char *text;
    const char *value; // a text's value, or a number printed with 15 digits
};

class ExprValues : public ::testing::TestWithParam<ExprValueCase>
{
};

QString valueOf(const TRGParser &parser)
{
    const TRGExprNode *root = parser.Tree();
    // The result type decides which member holds the result. Everything but text is read as a
    // number, dates and comparisons included, so a true comparison shows as "1".
    if (root->ResultType == rgdtAlphanumeric)
        return root->Text;
    // The cast to double limits what can be seen: 1E309 would print as infinity. Cases beyond that
    // range therefore go through nversa and compare its text.
    return QString::number(double(root->Number), 'g', 15);
}

TEST_P(ExprValues, Computes)
{
    FakeOwner owner;
    owner.AddField(QStringLiteral("t"), rgdtAlphanumeric).text = QStringLiteral("abcdef");
    owner.AddField(QStringLiteral("n"), rgdtNumeric).number = rgNullExtended(); // reads as 0
    owner.AddField(QStringLiteral("m"), rgdtCurrency).number = 12.5L;
    TRGParser parser(&owner);
    // Decoded as UTF-8 because some cases hold accented letters, as in majus("éa").
    parser.SetExpression(QString::fromUtf8(GetParam().text));
    // Called to fill the tree; the boolean it returns is of no interest here.
    parser.EvaluateAsBoolean(nullptr);
    EXPECT_EQ(valueOf(parser), QString::fromUtf8(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExprValues,
    ::testing::Values(
        ExprValueCase{"7 / 0", "0"},
        ExprValueCase{"7 % 0", "0"},
        ExprValueCase{"-7 % 3", "-1"},
        ExprValueCase{"7.9 % 3.2", "1"},
        ExprValueCase{"1e30 % 7", "0"}, // past 64 bits: absorbed
        ExprValueCase{"2 * 3 ^ 2", "36"},
        ExprValueCase{"(-8) ^ 0.5", "0"}, // NaN: absorbed
        ExprValueCase{"10 ^ 5000 * 10 ^ 5000", "0"}, // infinity: absorbed
        // Values are extended: past its range (about 1.19e4932) an overflow
        // is absorbed at every operation, within it a value stays.
        ExprValueCase{"1e4000 * 1e4000", "0"},
        ExprValueCase{"-(1e4000) * 1e4000", "0"},
        ExprValueCase{"1e4932 + 1e4932", "0"},
        ExprValueCase{"-(1e4932) - 1e4932", "0"},
        ExprValueCase{"1e4000 / 1e-4000", "0"},
        ExprValueCase{"10 ^ 5000", "0"},
        ExprValueCase{"2 ^ 1e10", "0"},
        ExprValueCase{"aversn(\"1e5000\")", "0"},
        ExprValueCase{"nversa(1e4000 * 1e4000)", "0"},
        ExprValueCase{"nversa(1e308 * 10)", "1E309"},
        ExprValueCase{"nversa(10 ^ 400)", "1E400"},
        ExprValueCase{"(0.1 + 0.2) = 0.3", "1"},
        ExprValueCase{"1e-13 = 0", "1"},
        ExprValueCase{"1e-11 = 0", "0"},
        ExprValueCase{"\"a\" < \"b\"", "1"},
        ExprValueCase{"n + 1", "1"},
        ExprValueCase{"m * 2", "25"},
        ExprValueCase{"gauche(\"abc\", 5)", "abc"},
        ExprValueCase{"gauche(\"abc\", 0)", ""},
        ExprValueCase{"droite(\"abc\", 5)", "abc"},
        ExprValueCase{"droite(t, 2)", "ef"},
        ExprValueCase{"extrac(t, 0, 2)", "abcdef"},
        ExprValueCase{"extrac(t, 7, 2)", ""},
        ExprValueCase{"extrac(t, 2, 3)", "bcd"},
        ExprValueCase{"extrac(t, 2, 1e30)", ""}, // past 64 bits: absorbed
        ExprValueCase{"arr(2.345, 2)", "2.35"},
        ExprValueCase{"arr(-2.5, 0)", "-3"},
        ExprValueCase{"arr(m, 1e30)", "0"}, // past 64 bits: absorbed
        ExprValueCase{"nversaformat(\"0.00\", 2.345)", "2,35"},
        ExprValueCase{"monnaie(10, 1)", "10"}, // outside a calculated field: unchanged
        ExprValueCase{"num(\"12x\")", "0"},
        ExprValueCase{"aversn(\"12,5\")", "12.5"},
        ExprValueCase{"nversa(2.5)", "2,5"},
        ExprValueCase{"long(t)", "6"},
        ExprValueCase{"majus(\"éa\")", "ÉA"},
        ExprValueCase{"pos(\"cd\", t)", "3"},
        ExprValueCase{"pos(\"\", t)", "0"},
        ExprValueCase{"remplacechaine(\"aXbxc\", \"x\", \"-\")", "a-b-c"},
        ExprValueCase{"semaine({01/01/2021})", "53"},
        ExprValueCase{"semaine({31/12/2024})", "1"},
        ExprValueCase{"semaine({04/01/2021})", "1"},
        ExprValueCase{"jour({29/02/2024}) + mois({29/02/2024}) * 100", "229"},
        ExprValueCase{"annee(dateheure(\"15/06/2023 10:30\"))", "2023"},
        ExprValueCase{"dateheure(\"pas une date\")", "0"},
        ExprValueCase{"nombredejour({02/01/1900})", "3"},
        ExprValueCase{"dhversaformat(\"dd/mm/yyyy\", {02/01/1900})", "02/01/1900"},
        ExprValueCase{"dhversaformat(\"dd/mm/yyyy\", {02/01/1900} - {02/01/1900})", ""},
        ExprValueCase{"chaine({02/01/1900})", "02/01/1900"},
        ExprValueCase{"si(1, \"oui\", \"non\")", "oui"},
        ExprValueCase{"si(0, 1 / 0, 4)", "4"},
        ExprValueCase{"rupture(t)", "0"},
        ExprValueCase{"page()", "1"},
        ExprValueCase{"destination()", "0"},
        ExprValueCase{"orientation()", "1"},
        ExprValueCase{"hauteurpage()", "0"},
        ExprValueCase{"numerooccurrencegenere(\"I1\")", "0"}));

TEST(ExprEvaluation, UntakenOperandsAreNeverRead)
{
    FakeOwner owner;
    FakeField &x = owner.AddField(QStringLiteral("x"), rgdtNumeric);
    FakeField &y = owner.AddField(QStringLiteral("y"), rgdtNumeric);
    TRGParser parser(&owner);
    const struct
    {
        const char *text;
        int xReads;
        int yReads;
    } cases[] = {
        {"si(0, x, y)", 0, 1},
        {"si(1, x, y)", 1, 0},
        {"0 And x", 0, 0},
        {"1 Or x", 0, 0},
        {"1 And x Or y", 1, 1},
    };
    for (const auto &c : cases) {
        // Reset before SetExpression, so a read made while parsing would be counted as well.
        x.reads = y.reads = 0;
        parser.SetExpression(QString::fromLatin1(c.text));
        parser.EvaluateAsBoolean(nullptr);
        EXPECT_EQ(x.reads, c.xReads) << c.text;
        EXPECT_EQ(y.reads, c.yReads) << c.text;
    }
}

TEST(ExprEvaluation, CalculatedFieldsAreCalculatedBeforeTheyAreRead)
{
    FakeOwner owner;
    FakeField &total = owner.AddField(QStringLiteral("Total"), rgdtNumeric);
    FakePrint print;
    IRGPrintContext *seen = nullptr;
    // The field gets its 41 only inside this callback, so a result of 42 proves that the
    // calculation ran before the read.
    total.calculate = [&](IRGPrintContext *p) {
        seen = p;
        total.number = 41;
    };
    TRGParser parser(&owner);
    parser.SetExpression(QStringLiteral("Total + 1"));
    EXPECT_TRUE(parser.EvaluateAsBoolean(&print));
    EXPECT_EQ(seen, &print);
    EXPECT_EQ(double(parser.Tree()->Number), 42.0);
    // A field whose type changed since the parse is neither calculated nor
    // read: its node keeps the value it had.
    total.SetType(rgdtAlphanumeric);
    // Were the field still calculated and read, the sum would be 0 + 1. The old 42 shows that
    // neither happened.
    total.calculate = [&](IRGPrintContext *) { total.number = 0; };
    parser.EvaluateAsBoolean(&print);
    EXPECT_EQ(double(parser.Tree()->Number), 42.0);
}

TEST(ExprEvaluation, PageFunctionsReadTheGeneration)
{
    FakeOwner owner;
    FakePrint print;
    TRGParser parser(&owner);
    owner.formula = &parser;
    const struct
    {
        const char *text;
        // Runs before its case and is not undone, so the rows share one print and their order
        // matters. The width of 2000 stays, and the destination rows pile up: run mode 1 gives 6
        // with the input grid still set, and the second flag gives 3 with the first still set. A
        // row added or moved must allow for what earlier rows left behind.
        std::function<void()> arrange;
        double value;
    } cases[] = {
        {"page()", [] {}, 3},
        {"page()", [&] { print.page = 0; }, 1},
        {"hauteurpage()", [] {}, 1123},
        {"hauteurpage(1)", [] {}, 1123},
        {"haut(2)", [] {}, 2.54},
        {"orientation()", [] {}, 1},
        {"orientation()", [&] { print.width = 2000; }, 2},
        {"destination()", [] {}, 1},
        {"destination()", [&] { print.inputGrid = true; }, 2},
        {"destination()", [&] { print.runMode = 1; }, 6},
        {"destination()", [&] { print.runMode = 2; }, 3},
        {"destination()", [&] { print.firstFlag = true; }, 5},
        {"destination()", [&] { print.secondFlag = true; }, 3},
        {"compteurpage()", [] {}, 9},
        {"numerooccurrencegenere(\"i1\")", [] {}, 7},
        {"occurrenceparpage(\"I1\")", [] {}, 12},
        {"occurrenceparpage(\"I2\")", [] {}, 0},
    };
    for (const auto &c : cases) {
        c.arrange();
        parser.SetExpression(QString::fromLatin1(c.text));
        parser.EvaluateAsBoolean(&print);
        // The tolerance is for values such as 2.54, which have no exact binary form.
        EXPECT_NEAR(double(parser.Tree()->Number), c.value, 1e-9) << c.text;
    }
}

TEST(ExprEvaluation, AmountsInAFormulaTakeTheFieldsCurrency)
{
    FakeOwner owner; // a report in euro, 6.55957 to the euro
    FakeField &m = owner.AddField(QStringLiteral("m"), rgdtCurrency);
    m.number = 10;
    // The field's amount is in euro and the formula's currency is national, so reading m converts
    // it: 10 * 6.55957 = 65.5957, rounded to 65.6. The second argument of monnaie plays the same
    // part: 2 converts like the euro field, 1 leaves the 10 alone.
    m.currencyGeneration = rgfcEuro;
    TRGParser formula(&owner);
    owner.formula = &formula;
    owner.formulaCurrency = rgfcNational;
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"m", 65.6},
        {"monnaie(10, 2)", 65.6},
        {"monnaie(10, 1)", 10},
    };
    for (const auto &c : cases) {
        formula.SetExpression(QString::fromLatin1(c.text));
        formula.EvaluateAsBoolean(nullptr);
        EXPECT_NEAR(double(formula.Tree()->Number), c.value, 1e-9) << c.text;
    }
    owner.rate = 0; // towards euro: a division by zero, absorbed
    owner.formulaCurrency = rgfcEuro;
    m.currencyGeneration = rgfcNational;
    // The added 1 shows how far the absorption reaches: only the converted amount becomes 0, and
    // the rest of the sum is still computed.
    formula.SetExpression(QStringLiteral("m + 1"));
    formula.EvaluateAsBoolean(nullptr);
    EXPECT_EQ(double(formula.Tree()->Number), 1.0);
}

TEST(ExprEvaluation, TheCurrencyFormatOfTheGenerationReplacesDollar)
{
    FakePrint print;
    print.currencyFormat = QStringLiteral("0.000 F");
    // A parser can do without an owner here, as the expression names no field.
    TRGParser parser(nullptr);
    // The "$" stands for the print's format, so 3 becomes "3,000 F" with a decimal comma. The
    // second call brings its own format and gives "2,5"; the bar keeps the two apart in the
    // result.
    parser.SetExpression(QStringLiteral("nversaformat(\"$\", 3) + \"|\" + chaine(2.5, \"0.0\")"));
    parser.EvaluateAsBoolean(&print);
    EXPECT_EQ(parser.Tree()->Text, QStringLiteral("3,000 F|2,5"));
}

TEST(ExprEvaluation, TheTestSwitchFreezesTheClock)
{
    // The function returns a clock, which is called at once. The frozen one gives a fixed number
    // and can be compared exactly, while the real one is allowed an hour's drift, 1.0 / 24 of a
    // day.
    EXPECT_EQ(rgExpressionClockFor({QStringLiteral("/r:setsystemdatetime")})(), 397.0423727);
    EXPECT_NEAR(rgExpressionClockFor({QStringLiteral("-R:Other")})(), Now(), 1.0 / 24);
}

TEST(ExprEvaluation, DateAndTimeComeFromTheInjectedClock)
{
    rgSetExpressionClock([] { return 397.0423727; });
    TRGParser parser(nullptr);
    // date() gives the whole days, 397, and heure() the fraction of the day, so their sum is the
    // clock's full value again.
    parser.SetExpression(QStringLiteral("date() + heure()"));
    parser.EvaluateAsBoolean(nullptr);
    EXPECT_NEAR(double(parser.Tree()->Number), 397.0423727, 1e-9);
    parser.SetExpression(QStringLiteral("date()"));
    parser.EvaluateAsBoolean(nullptr);
    EXPECT_EQ(double(parser.Tree()->Number), 397.0);
    // The injected clock would otherwise outlast this test and reach later ones. The checks above
    // are EXPECT, which do not leave the test, so a failed one still gets here.
    rgSetExpressionClock({});
}

TEST(ExprEvaluation, BooleanResults)
{
    TRGParser parser(nullptr);
    // With nothing to evaluate the answer is true, so a condition left blank counts as met.
    EXPECT_TRUE(parser.EvaluateAsBoolean(nullptr)); // no expression
    EXPECT_TRUE(parser.LastResultAsBoolean());
    parser.SetExpression(QStringLiteral("1 > 2"));
    EXPECT_FALSE(parser.EvaluateAsBoolean(nullptr));
    EXPECT_FALSE(parser.LastResultAsBoolean());
    parser.SetExpression(QStringLiteral("\"\""));
    EXPECT_TRUE(parser.EvaluateAsBoolean(nullptr)); // an empty text is a text
}

} // namespace

namespace {

TEST(ExprEvaluation, ResultsHandedOut)
{
    TRGParser parser(nullptr);
    // Starts with a value so that the clearing can be seen: Evaluate must wipe the 4 even though
    // it has nothing to compute.
    TRGData result = TRGData::numeric(4);
    parser.Evaluate(nullptr, result);
    EXPECT_EQ(result.DataType, rgdtNone); // cleared, nothing to evaluate
    EXPECT_EQ(double(result.Extended), 0.0);

    // 02/01/1900 is day 3, noon adds 0.5 and the sum adds 1, hence 4.5. A date plus a number stays
    // a date, so the result is handed out in DateTime.
    parser.SetExpression(QStringLiteral("{02/01/1900 12:00} + 1"));
    parser.Evaluate(nullptr, result);
    EXPECT_EQ(result.DataType, rgdtDateTime);
    EXPECT_EQ(result.DateTime, 4.5);

    parser.SetExpression(QStringLiteral("\"a\" + \"b\""));
    parser.Evaluate(nullptr, result);
    EXPECT_EQ(result.DataType, rgdtAlphanumeric);
    // Text is optional, so the comparison with a filled one also fails if Evaluate left it unset.
    EXPECT_EQ(result.Text, std::optional<QString>(QStringLiteral("ab")));
}

} // namespace

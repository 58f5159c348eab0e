#include "kordan/controls/TKDCalculatorEngine.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// The display edit's reading: 0 for nothing or a lone sign, separators ignored.
long double readDisplay(const QString &text)
{
    QString s = text.trimmed();
    if (s.isEmpty() || s == QLatin1String("-") || s == QLatin1String("+"))
        return 0;
    s.remove(FormatSettings().ThousandSeparator).remove(QLatin1Char(' '));
    return StrToFloat(s);
}

struct Step
{
    QString display;
    TKDCalcOperator key;
};

} // namespace

TEST(TKDCalculatorEngine, TypingPlusInAnEditOf12Then30AndEnter)
{
    TKDCalculatorEngine calc(readDisplay);
    TKDCalcDisplay d = calc.Start(12, TKDCalcOperator::Add);
    EXPECT_EQ(d.Text, QString());
    EXPECT_EQ(calc.TotalText(), "12");
    d = calc.Operate(TKDCalcOperator::Enter, "30");
    EXPECT_EQ(d.Text, "42");
    EXPECT_TRUE(d.SelectAll);
    EXPECT_EQ(calc.TotalText(), "42");
    const QList<TKDCalcTapeLine> expected{{"+", "12"}, {"=", "30"}, {"", "42"}};
    EXPECT_EQ(calc.LastTapeLines(), expected);
}

TEST(TKDCalculatorEngine, ComputesLeftToRight)
{
    using O = TKDCalcOperator;
    struct Case { const char *what; long double owner; std::optional<O> opening; std::vector<Step> steps; long double result; };
    const Case cases[] = {
        {"add", 12, O::Add, {{"30", O::Enter}}, 42},
        {"multiply", 12, O::Multiply, {{"3", O::Enter}}, 36},
        {"subtract", 12, O::Subtract, {{"30", O::Enter}}, -18},
        {"divide", 12, O::Divide, {{"4", O::Enter}}, 3},
        {"decimal separator of the settings", 1.5L, O::Add, {{"2,25", O::Enter}}, 3.75L},
        // No precedence: 12 + 3 * 2 is (12 + 3) * 2.
        {"opened by F3", 12, std::nullopt, {{"12", O::Add}, {"3", O::Multiply}, {"2", O::Enter}}, 30},
        // After Enter the result on the display starts the next calculation.
        {"continues from a result", 12, O::Add, {{"30", O::Enter}, {"42", O::Multiply}, {"2", O::Enter}}, 84},
        {"result retyped", 12, O::Add, {{"30", O::Enter}, {"5", O::Add}, {"1", O::Enter}}, 6},
        {"empty display reads 0", 12, O::Multiply, {{"", O::Enter}}, 0},
    };
    for (const Case &c : cases) {
        TKDCalculatorEngine calc(readDisplay);
        calc.Start(c.owner, c.opening);
        for (const Step &s : c.steps)
            calc.Operate(s.key, s.display);
        EXPECT_EQ(calc.Accumulator(), c.result) << c.what;
    }
}

TEST(TKDCalculatorEngine, DivisionByZeroIsRefusedAndChangesNothing)
{
    TKDCalculatorEngine calc(readDisplay);
    calc.Start(12, TKDCalcOperator::Divide);
    const QList<TKDCalcTapeLine> tape = calc.LastTapeLines();
    try {
        calc.Operate(TKDCalcOperator::Enter, "0");
        FAIL() << "12 / 0 gave " << static_cast<double>(calc.Accumulator());
    } catch (const EZeroDivide &e) {
        EXPECT_EQ(e.Message(), "Division par zéro");
    }
    EXPECT_EQ(calc.Accumulator(), 12);
    EXPECT_EQ(calc.PendingOperator(), TKDCalcOperator::Divide);
    EXPECT_EQ(calc.LastTapeLines(), tape);
    EXPECT_THROW(calc.Operate(TKDCalcOperator::Enter, "1,2,3"), EConvertError);
    EXPECT_EQ(calc.LastTapeLines(), tape);
    // The corrected display goes on from there.
    EXPECT_EQ(calc.Validate("4"), 3);
}

TEST(TKDCalculatorEngine, ValidateAppliesEnterAndRestartsEachOpening)
{
    TKDCalculatorEngine calc(readDisplay);
    calc.Start(10, TKDCalcOperator::Subtract);
    EXPECT_EQ(calc.Validate("4"), 6);
    // Validating a shown result gives it back.
    EXPECT_EQ(calc.Validate("6"), 6);
    calc.Start(5, std::nullopt);
    EXPECT_EQ(calc.Accumulator(), 0);
    EXPECT_TRUE(calc.LastTapeLines().isEmpty());
    EXPECT_EQ(calc.Validate("5"), 5);
}

TEST(TKDCalculatorEngine, TapeShowsTheLastThreeLines)
{
    TKDCalculatorEngine calc(readDisplay);
    calc.Start(1, TKDCalcOperator::Add);
    calc.Operate(TKDCalcOperator::Add, "2");
    calc.Operate(TKDCalcOperator::Multiply, "3");
    calc.Operate(TKDCalcOperator::Subtract, "4");
    const QList<TKDCalcTapeLine> expected{{"+", "2"}, {"*", "3"}, {"-", "4"}};
    EXPECT_EQ(calc.LastTapeLines(), expected);
    EXPECT_EQ(calc.Accumulator(), 24); // (1 + 2 + 3) * 4, the last "-" pending
}

TEST(TKDCalculatorEngine, DisplayFormatComesFromTheOwner)
{
    TKDCalculatorEngine calc(readDisplay);
    calc.Attach("0.000", false);
    EXPECT_EQ(calc.DisplayFormat(), "0.000");
    calc.Attach(QString(), true);
    EXPECT_EQ(calc.DisplayFormat(), ",0.00;-,0.00;0.00");
    calc.Attach(QString(), false);
    EXPECT_EQ(calc.DisplayFormat(), QString());
}

TEST(TKDCalculatorEngine, KeysTypedInTheDisplay)
{
    using A = TKDCalcCharAction;
    struct Case { QChar key; bool operatorApplied; bool numpadDecimal; A action; QChar typed; };
    const Case cases[] = {
        {'7', false, false, A::Accept, '7'},
        {',', false, false, A::Accept, ','},
        {QChar(8), false, false, A::Accept, QChar(8)},
        // The numeric pad's decimal key types the settings' separator.
        {'.', false, true, A::Accept, ','},
        {'.', false, false, A::DropWithBeep, QChar()},
        {'a', false, false, A::DropWithBeep, QChar()},
        {'+', false, false, A::Operate, '+'},
        // Its key-down already applied the operator.
        {'+', true, false, A::Drop, QChar()},
    };
    for (const Case &c : cases) {
        const TKDCalcCharVerdict v = TKDCalculatorEngine::KeyPress(c.key, c.operatorApplied, c.numpadDecimal);
        EXPECT_EQ(v.Action, c.action) << char(c.key.unicode());
        if (c.action == A::Accept) {
            EXPECT_EQ(v.Typed, c.typed) << char(c.key.unicode());
        }
    }
    EXPECT_EQ(TKDCalculatorEngine::KeyPress('/', false, false).Operator, TKDCalcOperator::Divide);
}

TEST(TKDCalculatorEngine, WidensForAWideTotal)
{
    EXPECT_EQ(TKDCalculatorEngine::SizeForTotal(40), (TKDCalcSize{67, 93, 50}));
    EXPECT_EQ(TKDCalculatorEngine::SizeForTotal(50), (TKDCalcSize{67, 93, 50}));
    EXPECT_EQ(TKDCalculatorEngine::SizeForTotal(80), (TKDCalcSize{97, 93, 80}));
}

#include "kordan/controls/kdEditKeyFilter.h"

#include <gtest/gtest.h>

namespace {

using A = TKDKeyPressAction;
using K = TKDEditValueKind;

TKDKeyPressContext numericWithText()
{
    TKDKeyPressContext c;
    c.Kind = K::Float;
    c.TextEmptyOrAllSelected = false;
    return c;
}

} // namespace

TEST(kdEditKeyFilter, KeyPressRulesInTheirOrder)
{
    struct Case { const char *what; TKDKeyPressContext context; QChar key; TKDKeyPressVerdict verdict; };
    TKDKeyPressContext emptyNumeric = numericWithText();
    emptyNumeric.TextEmptyOrAllSelected = true;
    TKDKeyPressContext consumed = numericWithText();
    consumed.CalculatorTookKeyDown = true;
    TKDKeyPressContext readOnly = numericWithText();
    readOnly.ReadOnly = true;
    TKDKeyPressContext showing = numericWithText();
    showing.CalculatorShowing = true;
    TKDKeyPressContext noCalculator = numericWithText();
    noCalculator.CalculatorAllowed = false;
    TKDKeyPressContext wantsTab;
    wantsTab.WantsTab = true;
    TKDKeyPressContext masked;
    masked.Masked = true;
    TKDKeyPressContext date;
    date.Kind = K::Date;
    TKDKeyPressContext filtered;
    filtered.FilterChars = QStringLiteral("ABC");
    filtered.CharCase = ecUpperCase;
    TKDKeyPressContext maskedNumeric = numericWithText();
    maskedNumeric.Masked = true;
    TKDKeyPressContext text;

    const Case cases[] = {
        {"operator opens the calculator", numericWithText(), '*', {A::Calculator, TKDCalcOperator::Multiply}},
        {"minus on a text", numericWithText(), '-', {A::Calculator, TKDCalcOperator::Subtract}},
        {"plus on an empty text", emptyNumeric, '+', {A::Calculator, TKDCalcOperator::Add}},
        // "-" and "/" on an empty or wholly selected text are typed, not operators.
        {"minus on an empty text", emptyNumeric, '-', {A::Accept}},
        {"slash on an empty text", emptyNumeric, '/', {A::Accept}},
        {"character of a consumed key-down", consumed, '5', {A::Drop}},
        {"read-only: no calculator", readOnly, '*', {A::Accept}},
        {"calculator already shown", showing, '+', {A::Accept}},
        {"calculator off", noCalculator, '*', {A::Accept}},
        {"Tab kept", wantsTab, QChar(9), {A::Drop}},
        {"Tab not kept", text, QChar(9), {A::Accept}},
        {"masked control character", masked, QChar(8), {A::DropWithBeep}},
        {"masked Ctrl+V", masked, QChar(22), {A::Accept}},
        {"masked Escape", masked, QChar(27), {A::Accept}},
        {"letter in a number", numericWithText(), 'x', {A::Drop}},
        {"exponent in a number", numericWithText(), 'e', {A::Drop}},
        {"comma in a number", numericWithText(), ',', {A::Accept}},
        {"colon in a date", date, ':', {A::Accept}},
        {"letter in a date", date, 'a', {A::Drop}},
        {"masked number Backspace", maskedNumeric, QChar(8), {A::DropWithBeep}},
        {"filter in the edit's case", filtered, 'b', {A::Accept}},
        {"outside the filter", filtered, 'd', {A::DropWithBeep}},
        {"control characters pass the filter", filtered, QChar(8), {A::Accept}},
        {"text takes anything", text, QChar(0xE9), {A::Accept}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdEditKeyPress(c.key, c.context), c.verdict) << c.what;
}

TEST(kdEditKeyFilter, NumericAndDateCharacterSet)
{
    for (const QChar ch : QStringLiteral("*+,-./0123456789:"))
        EXPECT_TRUE(kdIsNumericOrDateChar(ch)) << QString(ch).toStdString();
    for (const char16_t code : {3, 8, 22, 24, 27})
        EXPECT_TRUE(kdIsNumericOrDateChar(QChar(code))) << int(code);
    for (const QChar ch : QStringLiteral("eE a;%"))
        EXPECT_FALSE(kdIsNumericOrDateChar(ch)) << QString(ch).toStdString();
    for (const char16_t code : {1, 9, 13, 26})
        EXPECT_FALSE(kdIsNumericOrDateChar(QChar(code))) << int(code);
}

TEST(kdEditKeyFilter, ValidCharactersFollowTheDecimalSeparator)
{
    TFormatSettings french;
    TFormatSettings dot;
    dot.DecimalSeparator = QLatin1Char('.');
    struct Case { K kind; QChar key; bool french; bool dot; };
    const Case cases[] = {
        {K::Integer, '5', true, true}, {K::Smallint, '-', true, true}, {K::Word, ',', false, false},
        {K::Integer, 'e', false, false},
        {K::Float, ',', true, false}, {K::Float, '.', false, true}, {K::Float, 'E', true, true},
        {K::Currency, ',', true, false},
        {K::BCD, ',', true, false}, {K::BCD, 'e', false, false},
        {K::String, 'x', true, true}, {K::Date, 'x', true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kdIsValidCharForKind(c.kind, c.key, french), c.french) << int(c.kind) << " " << char(c.key.unicode());
        EXPECT_EQ(kdIsValidCharForKind(c.kind, c.key, dot), c.dot) << int(c.kind) << " " << char(c.key.unicode());
    }
}

TEST(kdEditKeyFilter, OneDecimalSeparatorOutsideTheSelection)
{
    struct Case { QString text; int selStart; int selLength; bool allowed; };
    const Case cases[] = {
        {"12", 2, 0, true},
        {"12,5", 4, 0, false},
        {"12,5", 2, 1, true},  // the selection holding the separator is replaced
        {"12,5", 0, 2, false},
        {"12.5", 4, 0, true},  // "." is not the separator of these settings
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdDecimalSeparatorAllowed(c.text, c.selStart, c.selLength, TFormatSettings()), c.allowed)
            << c.text.toStdString();
}

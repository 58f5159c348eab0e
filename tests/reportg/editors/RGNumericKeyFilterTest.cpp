// The numeric editor's key rules as one table: the display format's digit
// limits by value sign, the decimal separator, the characters let through.
#include "reportg/editors/RGNumericKeyFilter.h"

#include <gtest/gtest.h>

namespace {

// Feeds rgNumericKeyAccepted with editor states and checks whether each key is let through. The
// main test copies a table row into a TRGNumericKeyState, with ',' as the separator, and compares
// the answer with the row's last field. A second test swaps the separator to '.', and a third
// calls the two counting functions directly, on formats and on typed text.
struct KeyCase
{
    const char *why;
    const char *format;
    // The content before the key arrives; selStart and selLength are offsets into it.
    const char *text;
    int selStart;
    int selLength;
    // Given apart from the text and not parsed from it: its sign picks the format section, so a
    // row can pair "123456789012" with 0.
    long double value;
    // A UTF-16 unit, so that control keys can be given by code, as 22 for Ctrl+V.
    char16_t key;
    bool accepted;
};

// With "0.000;-0.0;0", the value 1.22 reads "0.000": the text "1,22" holds two decimals of three,
// so another is taken. The value -1.2 reads "-0.0", whose single decimal is already used, so the
// key is refused.
TEST(RGNumericKeyFilterTest, TheDigitRulesByFormatTextSelectionAndSign)
{
    const KeyCase cases[] = {
        {"two decimals typed: a third is refused", "###,##0.00", "12,34", 5, 0, 12.34L, u'5', false},
        {"one decimal typed: a second is taken", "###,##0.00", "12,3", 4, 0, 12.3L, u'4', true},
        {"the decimal limit holds with the caret in the integer part", "###,##0.00", "12,34", 0, 0, 12.34L, u'9', false},
        {"six integer digits: a seventh is refused", "###,##0.00", "123456", 6, 0, 123456, u'7', false},
        {"five integer digits: a sixth is taken", "###,##0.00", "12345", 5, 0, 12345, u'6', true},
        {"six integer digits: the separator is still taken", "###,##0.00", "123456", 6, 0, 123456, u',', true},
        {"once a separator is in, the integer part is free", "###,##0.00", "123456,1", 0, 0, 123456.1L, u'7', true},
        {"a selection lifts the limits", "###,##0.00", "123456", 0, 2, 123456, u'7', true},
        {"an empty format limits nothing", "", "123456789012", 12, 0, 0, u'3', true},
        {"an empty format refuses the separator", "", "12", 2, 0, 12, u',', false},
        {"'.' is refused when the separator is ','", "0.00", "12", 2, 0, 12, u'.', false},
        {"a second separator is refused", "0.00", "1,2", 3, 0, 1.2L, u',', false},
        {"a separator over a selection holding the first is taken", "0.00", "1,2", 1, 2, 1.2L, u',', true},
        {"a format without '.' takes no separator", "#,##0", "12", 2, 0, 12, u',', false},
        {"a positive value reads the first section: 3 decimals", "0.000;-0.0;0", "1,22", 4, 0, 1.22L, u'3', true},
        {"a negative value reads the second section after '-': 1 decimal", "0.000;-0.0;0", "-1,2", 4, 0, -1.2L, u'3', false},
        {"a zero value reads the third section: no decimal", "0.000;-0.0;0", "0", 1, 0, 0, u'1', false},
        {"an empty chosen section falls back to the first", "0.00;;", "0,1", 3, 0, 0, u'2', true},
        {"a format of ';' alone limits nothing", ";;", "12345", 5, 0, 12345, u'6', true},
        {"a format of ';' alone takes no separator", ";;", "12", 2, 0, 12, u',', false},
        {"a letter is refused", "", "", 0, 0, 0, u'a', false},
        {"a space is refused", "", "", 0, 0, 0, u' ', false},
        {"Backspace passes even at the limit", "0.00", "1,23", 4, 0, 1.23L, u'\b', true},
        {"Ctrl+V passes", "0.00", "1,23", 4, 0, 1.23L, char16_t(22), true},
        {"Escape passes", "0.00", "1,23", 4, 0, 1.23L, char16_t(27), true},
        {"Tab is refused (the editor drops it quietly)", "", "", 0, 0, 0, u'\t', false},
    };
    for (const KeyCase &c : cases) {
        // Built anew for each row, so no selection or value carries over from the row before.
        TRGNumericKeyState state;
        state.DisplayFormat = QString::fromUtf8(c.format);
        state.Text = QString::fromUtf8(c.text);
        state.SelStart = c.selStart;
        state.SelLength = c.selLength;
        state.Value = c.value;
        state.Separator = QLatin1Char(',');
        EXPECT_EQ(rgNumericKeyAccepted(state, QChar(c.key)), c.accepted) << c.why;
    }
}

TEST(RGNumericKeyFilterTest, ThePointIsTheSeparatorUnderSettingsThatSayIt)
{
    // SelLength and Value are not set here, so this test relies on the initial values of the
    // state.
    TRGNumericKeyState state;
    state.DisplayFormat = QStringLiteral("0.00");
    state.Text = QStringLiteral("12");
    state.SelStart = 2;
    state.Separator = QLatin1Char('.');
    EXPECT_TRUE(rgNumericKeyAccepted(state, QLatin1Char('.')));
    EXPECT_FALSE(rgNumericKeyAccepted(state, QLatin1Char(',')));
}

TEST(RGNumericKeyFilterTest, CountingIgnoresTheThousandsOfTheFormatButNotOfTheText)
{
    // Three '#', two '#' and one '0' stand before the point: 6 places, the comma not counted. The
    // last argument is true for the formats and false for typed text.
    EXPECT_EQ(rgNumericIntegerPlaces(QStringLiteral("###,##0.00"), QLatin1Char('.'), 1, true), 6);
    EXPECT_EQ(rgNumericIntegerPlaces(QStringLiteral("#,###,##0"), QLatin1Char('.'), 1, true), 7);
    EXPECT_EQ(rgNumericDecimals(QStringLiteral("0."), QLatin1Char('.'), 1), 0) << "a separator last counts 0";
    // Neither the sign nor the spaces count as digits.
    EXPECT_EQ(rgNumericIntegerPlaces(QStringLiteral(" - "), QLatin1Char(','), 1, false), 0);
    EXPECT_EQ(rgNumericIntegerPlaces(QString(), QLatin1Char(','), 1, false), 0);
}

} // namespace

#pragma once
// Which typed characters the framework edit keeps, by data type, mask,
// filter characters and calculator state. No widget: the edit asks and acts.
#include "TKDCalculatorEngine.h"
#include "kdEditTypes.h"

#include "platform/rtl/FormatSettings.h"

#include <QString>

enum class TKDKeyPressAction {
    Accept,       // the mask edit's own key-press takes it
    Drop,         // dropped silently
    DropWithBeep, // dropped with a beep
    Calculator    // opens the calculator with Operator pending; dropped
};

struct TKDKeyPressVerdict
{
    TKDKeyPressAction Action = TKDKeyPressAction::Accept;
    TKDCalcOperator Operator = TKDCalcOperator::Add;

    bool operator==(const TKDKeyPressVerdict &) const = default;
};

// The state of the edit when a character arrives.
struct TKDKeyPressContext
{
    TKDEditValueKind Kind = TKDEditValueKind::String;
    bool Masked = false;
    QString FilterChars;
    TEditCharCase CharCase = ecNormal;
    bool CalculatorAllowed = true;
    bool ReadOnly = false;
    bool CalculatorShowing = false;
    // The key-down of this character opened the calculator.
    bool CalculatorTookKeyDown = false;
    // The text is empty or wholly selected.
    bool TextEmptyOrAllSelected = true;
    // The Tab flag of the edit's WantKeys.
    bool WantsTab = false;
};

// The edit's key-press rules, in their order: calculator operators of a
// numeric edit, Tab kept, control characters of a masked edit, the character
// set of numeric and date types, the filter characters, an exponent typed in
// an unmasked numeric edit.
TKDKeyPressVerdict kdEditKeyPress(QChar Key, const TKDKeyPressContext &Context);

// "*", "+", ",", "-", ".", "/", digits, ":", and Ctrl+C, Backspace, Ctrl+V,
// Ctrl+X and Escape: all that an edit of a numeric or date type takes.
bool kdIsNumericOrDateChar(QChar Key);

// Characters valid for the type, as the data-aware edit checks them: integers
// take signs and digits; Float and Currency also "E", "e" and the decimal
// separator of the settings; BCD signs, digits and the separator; others any.
bool kdIsValidCharForKind(TKDEditValueKind Kind, QChar Key, const TFormatSettings &Fs = FormatSettings());

// A decimal separator typed into Text is refused when Text already holds one
// outside the selection.
bool kdDecimalSeparatorAllowed(const QString &Text, int SelStart, int SelLength,
                               const TFormatSettings &Fs = FormatSettings());

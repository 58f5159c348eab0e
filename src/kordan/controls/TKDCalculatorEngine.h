#pragma once
// The arithmetic of the framework's popup calculator, without its window: the
// accumulator, the pending operator, the tape of operations and the rules of
// the keys typed in its display. The calculator window holds one and shows
// what it answers.
#include "platform/rtl/FormatSettings.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The numeric pad's "*", "+", "-", "/" and Enter.
enum class TKDCalcOperator { Multiply, Add, Subtract, Divide, Enter };

std::optional<TKDCalcOperator> kdCalcOperatorOfChar(QChar Key);

// Reads a display text as the display edit's GetAsFloat does (0 for an
// empty text, "-" or "+"; thousand separators, blanks and the currency
// string ignored).
using TKDCalcValueReader = std::function<long double(const QString &)>;

struct TKDCalcTapeLine
{
    QString Operator;
    QString Operand;

    bool operator==(const TKDCalcTapeLine &) const = default;
};

// What the display shows after an operation.
struct TKDCalcDisplay
{
    QString Text;
    bool SelectAll = false;
};

enum class TKDCalcCharAction { Accept, Drop, DropWithBeep, Operate };

struct TKDCalcCharVerdict
{
    TKDCalcCharAction Action = TKDCalcCharAction::Accept;
    // The character the display types (Accept), or the operator (Operate).
    QChar Typed;
    TKDCalcOperator Operator = TKDCalcOperator::Add;
};

// Size of the calculator window, in pixels.
struct TKDCalcSize
{
    int Width = 67;
    int Height = 93;
    int DisplayWidth = 50;

    bool operator==(const TKDCalcSize &) const = default;
};

class TKDCalculatorEngine
{
public:
    explicit TKDCalculatorEngine(TKDCalcValueReader Reader, const TFormatSettings &Fs = FormatSettings());

    // The display takes the owner edit's display format; an owner without one
    // that fixes its digits gets the framework's ",0.00;-,0.00;0.00".
    void Attach(const QString &OwnerDisplayFormat, bool OwnerFixesDigits);
    const QString &DisplayFormat() const { return m_displayFormat; }

    // Opens on the owner's value. With an opening operator (the key typed in
    // the edit) that operator is applied at once, so the owner's value is the
    // first operand.
    TKDCalcDisplay Start(long double OwnerValue, std::optional<TKDCalcOperator> OpeningOperator);
    // Applies the pending operator to the display's value and makes Key the
    // pending one. A division by 0 raises EZeroDivide "Division par zéro" and
    // changes nothing, so the display can be corrected.
    TKDCalcDisplay Operate(TKDCalcOperator Key, const QString &DisplayText);
    // Enter applied to the display; the result for the owner edit.
    long double Validate(const QString &DisplayText);

    long double Accumulator() const { return m_accumulator; }
    TKDCalcOperator PendingOperator() const { return m_pending; }
    // The total last shown, and its text in the display format.
    long double Total() const { return m_total; }
    QString TotalText() const;
    // The last three lines of the tape (fewer at first), oldest first.
    QList<TKDCalcTapeLine> LastTapeLines() const;

    // A character typed in the display. OperatorApplied: its key-down already
    // applied an operator; NumpadDecimal: it comes from the numeric pad's
    // decimal key, which types the settings' decimal separator.
    static TKDCalcCharVerdict KeyPress(QChar Key, bool OperatorApplied, bool NumpadDecimal,
                                       const TFormatSettings &Fs = FormatSettings());
    // The window widens by what a total's text needs beyond the display's 50 pixels.
    static TKDCalcSize SizeForTotal(int TotalTextWidth);

private:
    TKDCalcValueReader m_reader;
    TFormatSettings m_fs;
    QString m_displayFormat;
    long double m_accumulator = 0;
    long double m_total = 0;
    TKDCalcOperator m_pending = TKDCalcOperator::Add;
    QStringList m_operands;
    QStringList m_operators;
};

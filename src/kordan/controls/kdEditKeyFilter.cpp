#include "kdEditKeyFilter.h"

#include "platform/rtl/SysUtils.h"

namespace {

constexpr char16_t CtrlC = 3;
constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;
constexpr char16_t CtrlV = 22;
constexpr char16_t CtrlX = 24;
constexpr char16_t Escape = 27;

bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool isSign(QChar ch)
{
    return ch == QLatin1Char('+') || ch == QLatin1Char('-');
}

QChar inCharCase(QChar ch, TEditCharCase charCase)
{
    QString s;
    switch (charCase) {
    case ecUpperCase: s = AnsiUpperCase(QString(ch)); break;
    case ecLowerCase: s = AnsiLowerCase(QString(ch)); break;
    case ecNormal: return ch;
    }
    return s.size() == 1 ? s.at(0) : ch;
}

} // namespace

bool kdIsNumericOrDateChar(QChar Key)
{
    switch (Key.unicode()) {
    case '*': case '+': case ',': case '-': case '.': case '/': case ':':
    case CtrlC: case Backspace: case CtrlV: case CtrlX: case Escape:
        return true;
    default:
        return isDigit(Key);
    }
}

TKDKeyPressVerdict kdEditKeyPress(QChar Key, const TKDKeyPressContext &C)
{
    using A = TKDKeyPressAction;
    const bool numeric = kdIsNumericKind(C.Kind);
    if (C.CalculatorTookKeyDown)
        return {A::Drop};
    if (C.CalculatorAllowed && numeric && !C.ReadOnly && !C.CalculatorShowing) {
        if (const std::optional<TKDCalcOperator> op = kdCalcOperatorOfChar(Key)) {
            const bool needsText = *op == TKDCalcOperator::Subtract || *op == TKDCalcOperator::Divide;
            if (!needsText || !C.TextEmptyOrAllSelected)
                return {A::Calculator, *op};
        }
    }
    if (Key == QChar(Tab) && C.WantsTab)
        return {A::Drop};
    if (C.Masked && Key.unicode() < 26 && Key != QChar(CtrlC) && Key != QChar(CtrlV) && Key != QChar(CtrlX))
        return {A::DropWithBeep};
    if ((numeric || kdIsDateKind(C.Kind)) && !kdIsNumericOrDateChar(Key))
        return {A::Drop};
    if (!C.FilterChars.isEmpty() && Key.unicode() >= 0x20 && !C.FilterChars.contains(inCharCase(Key, C.CharCase)))
        return {A::DropWithBeep};
    if (numeric && !C.Masked && (Key == QLatin1Char('e') || Key == QLatin1Char('E')))
        return {A::DropWithBeep};
    return {A::Accept};
}

bool kdIsValidCharForKind(TKDEditValueKind Kind, QChar Key, const TFormatSettings &Fs)
{
    using K = TKDEditValueKind;
    switch (Kind) {
    case K::Smallint: case K::Integer: case K::Word:
        return isSign(Key) || isDigit(Key);
    case K::Float: case K::Currency:
        return isSign(Key) || isDigit(Key) || Key == QLatin1Char('E') || Key == QLatin1Char('e')
            || Key == Fs.DecimalSeparator;
    case K::BCD:
        return isSign(Key) || isDigit(Key) || Key == Fs.DecimalSeparator;
    default:
        return true;
    }
}

bool kdDecimalSeparatorAllowed(const QString &Text, int SelStart, int SelLength, const TFormatSettings &Fs)
{
    for (int i = 0; i < Text.size(); ++i) {
        if (Text.at(i) == Fs.DecimalSeparator && (i < SelStart || i >= SelStart + SelLength))
            return false;
    }
    return true;
}

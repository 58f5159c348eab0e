#include "TKDCalculatorEngine.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

QString symbolOf(TKDCalcOperator op)
{
    switch (op) {
    case TKDCalcOperator::Multiply: return QStringLiteral("*");
    case TKDCalcOperator::Add: return QStringLiteral("+");
    case TKDCalcOperator::Subtract: return QStringLiteral("-");
    case TKDCalcOperator::Divide: return QStringLiteral("/");
    case TKDCalcOperator::Enter: return QStringLiteral("=");
    }
    return QString();
}

} // namespace

std::optional<TKDCalcOperator> kdCalcOperatorOfChar(QChar Key)
{
    switch (Key.unicode()) {
    case '*': return TKDCalcOperator::Multiply;
    case '+': return TKDCalcOperator::Add;
    case '-': return TKDCalcOperator::Subtract;
    case '/': return TKDCalcOperator::Divide;
    default: return std::nullopt;
    }
}

TKDCalculatorEngine::TKDCalculatorEngine(TKDCalcValueReader Reader, const TFormatSettings &Fs)
    : m_reader(std::move(Reader))
    , m_fs(Fs)
{
}

void TKDCalculatorEngine::Attach(const QString &OwnerDisplayFormat, bool OwnerFixesDigits)
{
    // The framework's message 3200.
    m_displayFormat = OwnerDisplayFormat.isEmpty() && OwnerFixesDigits ? QStringLiteral(",0.00;-,0.00;0.00")
                                                                       : OwnerDisplayFormat;
}

TKDCalcDisplay TKDCalculatorEngine::Start(long double OwnerValue, std::optional<TKDCalcOperator> OpeningOperator)
{
    m_accumulator = 0;
    m_total = 0;
    m_pending = TKDCalcOperator::Add;
    m_operands.clear();
    m_operators.clear();
    const QString display = FloatToStr(OwnerValue, m_fs);
    if (OpeningOperator)
        return Operate(*OpeningOperator, display);
    return {display, false};
}

TKDCalcDisplay TKDCalculatorEngine::Operate(TKDCalcOperator Key, const QString &DisplayText)
{
    const long double value = m_reader(DisplayText);
    TKDCalcOperator pending = m_pending;
    long double accumulator = m_accumulator;
    // After Enter a new calculation starts from the result on the display.
    if (pending == TKDCalcOperator::Enter) {
        pending = TKDCalcOperator::Add;
        accumulator = 0;
    }
    switch (pending) {
    case TKDCalcOperator::Multiply: accumulator = value * accumulator; break;
    case TKDCalcOperator::Add: accumulator = value + accumulator; break;
    case TKDCalcOperator::Subtract: accumulator = accumulator - value; break;
    case TKDCalcOperator::Divide:
        if (value == 0)
            throw EZeroDivide(QStringLiteral("Division par zéro"));
        accumulator = accumulator / value;
        break;
    case TKDCalcOperator::Enter: break;
    }

    m_operands << DisplayText;
    m_total = accumulator;
    TKDCalcDisplay display;
    if (Key == TKDCalcOperator::Enter) {
        // Read back from the formatted text, so the display format's rounding holds.
        display = {FormatFloat(m_displayFormat, accumulator, m_fs), true};
        accumulator = m_reader(display.Text);
    }
    m_accumulator = accumulator;
    m_pending = Key;
    m_operators << symbolOf(Key);
    if (Key == TKDCalcOperator::Enter) {
        m_operands << display.Text;
        m_operators << QString();
    }
    return display;
}

long double TKDCalculatorEngine::Validate(const QString &DisplayText)
{
    Operate(TKDCalcOperator::Enter, DisplayText);
    return m_accumulator;
}

QString TKDCalculatorEngine::TotalText() const
{
    return FormatFloat(m_displayFormat, m_total, m_fs);
}

QList<TKDCalcTapeLine> TKDCalculatorEngine::LastTapeLines() const
{
    QList<TKDCalcTapeLine> lines;
    const int count = static_cast<int>(std::min(m_operands.size(), m_operators.size()));
    for (int i = std::max(0, count - 3); i < count; ++i)
        lines.append({m_operators.at(i), m_operands.at(i)});
    return lines;
}

TKDCalcCharVerdict TKDCalculatorEngine::KeyPress(QChar Key, bool OperatorApplied, bool NumpadDecimal,
                                                 const TFormatSettings &Fs)
{
    using A = TKDCalcCharAction;
    if (NumpadDecimal)
        return {A::Accept, Fs.DecimalSeparator, TKDCalcOperator::Add};
    if (OperatorApplied)
        return {A::Drop, QChar(), TKDCalcOperator::Add};
    if (const std::optional<TKDCalcOperator> op = kdCalcOperatorOfChar(Key))
        return {A::Operate, Key, *op};
    const bool digit = Key >= QLatin1Char('0') && Key <= QLatin1Char('9');
    if (digit || Key == QChar(8) || Key == Fs.DecimalSeparator)
        return {A::Accept, Key, TKDCalcOperator::Add};
    return {A::DropWithBeep, QChar(), TKDCalcOperator::Add};
}

TKDCalcSize TKDCalculatorEngine::SizeForTotal(int TotalTextWidth)
{
    TKDCalcSize size;
    if (TotalTextWidth > size.DisplayWidth) {
        size.Width += TotalTextWidth - size.DisplayWidth;
        size.DisplayWidth = TotalTextWidth;
    }
    return size;
}

/*
 * Reads, checks and formats a double value. Reads try storedNumber first and fall back to the raw
 * variant, while text, integer and variant writes end in SetAsFloatValue, which checks the
 * optional range before storing.
 */
#include "TFloatField.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

QString TFloatField::GetAsString() const { return IsNull() ? QString() : FloatToStr(GetAsFloat()); }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int TFloatField::GetAsInteger() const { return static_cast<int>(std::nearbyint(GetAsFloat())); }

double TFloatField::GetAsFloat() const
{
    StoredNumber stored;
    if (storedNumber(stored)) {
        if (stored.kind == StoredNumber::Float) [[likely]]
            return stored.real;
        switch (stored.kind) {
        case StoredNumber::Null: return 0.0;
        case StoredNumber::Float: return stored.real;
        case StoredNumber::Integer: return static_cast<double>(static_cast<long double>(stored.integer));
        case StoredNumber::DateTime: break; // read as the variant reads it
        }
    }
    const Variant &v = rawValue();
    return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble();
}

void TFloatField::SetAsStringValue(const QString &value)
{
    // Empty text clears the field instead of failing to parse.
    if (value.isEmpty()) {
        Clear();
        return;
    }
    long double number = 0;
    if (!TryStrToFloat(value, number))
        DatabaseError(DataMessages::InvalidFloatValue.arg(value, DisplayName()));
    SetAsFloatValue(static_cast<double>(number));
}

void TFloatField::SetAsIntegerValue(int value) { SetAsFloatValue(value); }

void TFloatField::SetAsFloatValue(double value)
{
    // One non-zero bound switches on both: with 0 and 100, -1 is outside the range.
    if (m_minValue != 0 || m_maxValue != 0)
        checkRange(value, m_minValue, m_maxValue);
    setRawValue(Variant(value));
}

void TFloatField::SetVarValue(const Variant &value) { SetAsFloatValue(value.toDouble()); }

// What SetAsFloatValue stores: a double, unchecked when no range is set.
bool TFloatField::storesAsGiven(const Variant &value) const
{
    // The last test refuses an extended value that a double would round: 0.5 passes, one with more
    // significant bits than a double holds does not.
    return value.type() == VarType::Extended && m_minValue == 0 && m_maxValue == 0
           && static_cast<long double>(value.toDouble()) == value.toExtended();
}

QString TFloatField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    const double value = GetAsFloat();
    // Text for editing falls back to the display format when no edit format is set.
    const QString format = displayText || EditFormat().isEmpty() ? DisplayFormat() : EditFormat();
    if (!format.isEmpty())
        return FormatFloat(format, value);
    if (m_currency) {
        const TFormatSettings &fs = FormatSettings();
        // With 2 decimals the display pattern is #,##0.00, followed by a space and the currency
        // string; the edit pattern is 0.00, without grouping or symbol.
        const QString decimals = fs.CurrencyDecimals > 0 ? QStringLiteral(".") + QString(fs.CurrencyDecimals, QLatin1Char('0')) : QString();
        if (displayText)
            return FormatFloat(QStringLiteral("#,##0") + decimals, value) + QLatin1Char(' ') + fs.CurrencyString;
        return FormatFloat(QStringLiteral("0") + decimals, value);
    }
    return FloatToStr(value);
}

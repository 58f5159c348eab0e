/*
 * Reads and writes a whole number whose type range comes from the constructor. The setters convert
 * their input to int and pass it to SetAsIntegerValue, which applies the bounds and stores it;
 * float and currency reads go through GetAsInteger.
 */
#include "TIntegerField.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdint>

QString TIntegerField::GetAsString() const { return IsNull() ? QString() : QString::number(GetAsInteger()); }

int TIntegerField::GetAsInteger() const
{
    StoredNumber stored;
    if (storedNumber(stored)) {
        if (stored.kind == StoredNumber::Null)
            return 0;
        // Out of range, the variant raises its overflow error.
        if (stored.kind == StoredNumber::Integer && stored.integer >= INT32_MIN && stored.integer <= INT32_MAX)
            return static_cast<int>(stored.integer);
    }
    // Whatever did not return above, such as a stored float or date-time, is converted by the
    // variant.
    const Variant &v = rawValue();
    return v.isNull() || v.isEmpty() ? 0 : v.toInt();
}

double TIntegerField::GetAsFloat() const { return GetAsInteger(); }
Currency TIntegerField::GetAsCurrency() const { return Currency::fromInt(GetAsInteger()); }

void TIntegerField::SetAsStringValue(const QString &value)
{
    if (value.isEmpty()) {
        Clear();
        return;
    }
    int number = 0;
    if (!TryStrToInt(value, number))
        DatabaseError(DataMessages::InvalidIntegerValue.arg(value, DisplayName()));
    SetAsIntegerValue(number);
}

void TIntegerField::SetAsIntegerValue(int value)
{
    // One non-zero bound turns on both, so with 0 and 100 the value -1 is outside.
    if (m_minValue != 0 || m_maxValue != 0)
        checkRange(value, m_minValue, m_maxValue);
    else
        checkRange(value, m_minRange, m_maxRange);
    setRawValue(Variant(value));
}

// Rounds half to even, as the platform's Round.
void TIntegerField::SetAsFloatValue(double value)
{
    const double rounded = std::nearbyint(value);
    // Checked while still a double, because casting an out-of-range double to int is undefined.
    // 2.5 goes on as 2 and 3.5 as 4.
    checkRange(rounded, m_minRange, m_maxRange);
    SetAsIntegerValue(static_cast<int>(rounded));
}

void TIntegerField::SetAsCurrencyValue(Currency value) { SetAsFloatValue(value.toDouble()); }

void TIntegerField::SetVarValue(const Variant &value)
{
    // Read as 64 bits so that 3000000000 reaches the range check whole, before the cast to int.
    const std::int64_t number = value.toInt64();
    checkRange(number, m_minRange, m_maxRange);
    SetAsIntegerValue(static_cast<int>(number));
}

bool TIntegerField::storesAsGiven(const Variant &value) const
{
    if (value.type() != VarType::Integer)
        return false;
    const std::int64_t number = value.toInt64();
    // These tests mirror the checks on the way through SetVarValue and must change together with
    // them.
    if (number < m_minRange || number > m_maxRange)
        return false;
    return (m_minValue == 0 && m_maxValue == 0) || (number >= m_minValue && number <= m_maxValue);
}

QString TIntegerField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    const QString format = displayText || EditFormat().isEmpty() ? DisplayFormat() : EditFormat();
    return format.isEmpty() ? QString::number(GetAsInteger()) : FormatFloat(format, GetAsInteger());
}

#include "TBCDField.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>

QString TBCDField::GetAsString() const { return IsNull() ? QString() : CurrToStr(GetAsCurrency()); }
int TBCDField::GetAsInteger() const { return static_cast<int>(std::nearbyint(GetAsFloat())); }
double TBCDField::GetAsFloat() const { return GetAsCurrency().toDouble(); }

Currency TBCDField::GetAsCurrency() const
{
    const Variant &v = rawValue();
    return v.isNull() || v.isEmpty() ? Currency() : v.toCurrency();
}

void TBCDField::SetAsStringValue(const QString &value)
{
    if (value.isEmpty()) {
        Clear();
        return;
    }
    long double number = 0;
    if (!TryStrToFloat(value, number))
        DatabaseError(DataMessages::InvalidFloatValue.arg(value, DisplayName()));
    SetAsCurrencyValue(checkedCurrency(number));
}

void TBCDField::SetAsIntegerValue(int value) { SetAsCurrencyValue(Currency::fromInt(value)); }
void TBCDField::SetAsFloatValue(double value) { SetAsCurrencyValue(checkedCurrency(value)); }

Currency TBCDField::checkedCurrency(long double value) const
{
    try {
        return Currency::fromExtended(value);
    } catch (const EOverflow &) {
        DatabaseError(DataMessages::FieldRangeError.arg(
            FloatToStr(value), DisplayName(), CurrToStr(Currency::fromRaw(std::numeric_limits<std::int64_t>::min())),
            CurrToStr(Currency::fromRaw(std::numeric_limits<std::int64_t>::max()))));
    }
}

void TBCDField::SetAsCurrencyValue(Currency value)
{
    if (m_minValue != Currency() || m_maxValue != Currency())
        checkRange(value.toExtended(), m_minValue.toExtended(), m_maxValue.toExtended());
    setRawValue(Variant(value));
}

void TBCDField::SetVarValue(const Variant &value)
{
    const VarType type = value.type();
    const bool exact = type == VarType::Currency || type == VarType::Integer || type == VarType::Null;
    SetAsCurrencyValue(exact ? value.toCurrency() : checkedCurrency(value.toExtended()));
}

QString TBCDField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    const QString format = displayText || EditFormat().isEmpty() ? DisplayFormat() : EditFormat();
    return format.isEmpty() ? CurrToStr(GetAsCurrency()) : FormatCurr(format, GetAsCurrency());
}

#include "TBCDField.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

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
    SetAsCurrencyValue(Currency::fromExtended(number));
}

void TBCDField::SetAsIntegerValue(int value) { SetAsCurrencyValue(Currency::fromInt(value)); }
void TBCDField::SetAsFloatValue(double value) { SetAsCurrencyValue(Currency::fromDouble(value)); }

void TBCDField::SetAsCurrencyValue(Currency value)
{
    if (m_minValue != Currency() || m_maxValue != Currency())
        checkRange(value.toExtended(), m_minValue.toExtended(), m_maxValue.toExtended());
    setRawValue(Variant(value));
}

void TBCDField::SetVarValue(const Variant &value) { SetAsCurrencyValue(value.toCurrency()); }

QString TBCDField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    const QString format = displayText || EditFormat().isEmpty() ? DisplayFormat() : EditFormat();
    return format.isEmpty() ? CurrToStr(GetAsCurrency()) : FormatCurr(format, GetAsCurrency());
}

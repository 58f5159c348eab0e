#include "TDateTimeField.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>

TDateTime TDateTimeField::GetAsDateTime() const
{
    StoredNumber stored;
    if (storedNumber(stored)) {
        if (stored.kind == StoredNumber::Null)
            return 0.0;
        if (stored.kind == StoredNumber::DateTime)
            return stored.real;
    }
    const Variant &v = rawValue();
    return v.isNull() || v.isEmpty() ? 0.0 : v.toDateTime();
}

void TDateTimeField::SetAsStringValue(const QString &value)
{
    if (value.isEmpty()) {
        Clear();
        return;
    }
    switch (DataType()) {
    case ftDate: SetAsDateTimeValue(StrToDate(value)); break;
    case ftTime: SetAsDateTimeValue(StrToTime(value)); break;
    default: SetAsDateTimeValue(StrToDateTime(value)); break;
    }
}

// A date field keeps the day only, a time field the time of day only.
void TDateTimeField::SetAsDateTimeValue(TDateTime value)
{
    if (DataType() == ftDate)
        value = DateOf(value);
    else if (DataType() == ftTime)
        value = TimeOf(value);
    setRawValue(Variant::fromDateTime(value));
}

// A date or date and time already as SetAsDateTimeValue keeps it.
bool TDateTimeField::storesAsGiven(const Variant &value) const
{
    if (value.type() != VarType::Date || DataType() == ftTime)
        return false;
    const TDateTime moment = value.toDateTime();
    return static_cast<long double>(moment) == value.toExtended() && (DataType() != ftDate || DateOf(moment) == moment);
}

void TDateTimeField::SetVarValue(const Variant &value)
{
    if (value.type() == VarType::String)
        SetAsStringValue(value.toString());
    else
        SetAsDateTimeValue(value.toDateTime());
}

QString TDateTimeField::GetText(bool displayText) const
{
    if (IsNull())
        return QString();
    const TDateTime value = GetAsDateTime();
    if (displayText && !DisplayFormat().isEmpty())
        return FormatDateTime(DisplayFormat(), value);
    const TFormatSettings &fs = FormatSettings();
    switch (DataType()) {
    case ftDate: return FormatDateTime(fs.ShortDateFormat, value);
    case ftTime: return FormatDateTime(fs.LongTimeFormat, value);
    default: return DateTimeToStr(value);
    }
}

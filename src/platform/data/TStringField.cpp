/*
 * Keeps the field's value as text and converts other types to and from it. The typed getters parse
 * what GetAsString returns; the typed setters format their value and pass it to SetAsStringValue,
 * which clears the field on empty text and cuts to Size. SetVarValue skips that step for text that
 * already fits.
 */
#include "TStringField.h"

#include "platform/rtl/SysUtils.h"

QString TStringField::GetAsString() const
{
    if (const QString *stored = storedText()) [[likely]]
        return *stored;
    const Variant &v = rawValue();
    if (const QString *text = v.stringIfText())
        return *text;
    // Null and empty both read as an empty text; other types are converted.
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

int TStringField::GetAsInteger() const { return StrToInt(GetAsString()); }
double TStringField::GetAsFloat() const { return static_cast<double>(StrToFloat(GetAsString())); }

// "T" or "Y" in either case reads as True, anything else as False.
bool TStringField::GetAsBoolean() const
{
    const QString s = GetAsString();
    return !s.isEmpty() && QStringLiteral("TtYy").contains(s.at(0));
}

TDateTime TStringField::GetAsDateTime() const { return StrToDateTime(GetAsString()); }

void TStringField::SetAsStringValue(const QString &value)
{
    // A Size of 0 or less sets no limit.
    if (value.isEmpty())
        Clear();
    else if (Size() > 0 && value.size() > Size())
        setRawValue(Variant(value.left(Size())));
    else
        setRawText(value);
}

// A text that fits is stored as the variant it came in.
bool TStringField::storesAsGiven(const Variant &value) const
{
    const QString *text = value.stringIfText();
    return text && !text->isEmpty() && (Size() <= 0 || text->size() <= Size());
}

void TStringField::SetVarValue(const Variant &value)
{
    // Empty or too long text fails this test and is cleared or cut below.
    if (storesAsGiven(value))
        setRawValue(value);
    else if (const QString *text = value.stringIfText())
        SetAsStringValue(*text);
    else
        TField::SetVarValue(value);
}

// The digits are cut like any text: 12345 with Size 3 stores "123".
void TStringField::SetAsIntegerValue(int value) { SetAsStringValue(QString::number(value)); }
void TStringField::SetAsFloatValue(double value) { SetAsStringValue(FloatToStr(value)); }
void TStringField::SetAsBooleanValue(bool value) { SetAsStringValue(value ? QStringLiteral("T") : QStringLiteral("F")); }
void TStringField::SetAsDateTimeValue(TDateTime value) { SetAsStringValue(DateTimeToStr(value)); }

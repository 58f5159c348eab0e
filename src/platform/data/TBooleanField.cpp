#include "TBooleanField.h"

#include "DataMessages.h"
#include "DatabaseError.h"

void TBooleanField::SetDisplayValues(const QString &values)
{
    m_displayValues = values;
    const int sep = values.indexOf(QLatin1Char(';'));
    m_textTrue = sep < 0 ? values : values.left(sep);
    m_textFalse = sep < 0 ? QString() : values.mid(sep + 1);
}

QString TBooleanField::GetAsString() const
{
    if (IsNull())
        return QString();
    if (m_displayValues.isEmpty())
        return GetAsBoolean() ? DataMessages::TextTrue : DataMessages::TextFalse;
    return GetAsBoolean() ? m_textTrue : m_textFalse;
}

bool TBooleanField::GetAsBoolean() const
{
    const Variant &v = rawValue();
    return !(v.isNull() || v.isEmpty()) && v.toBool();
}

void TBooleanField::SetAsStringValue(const QString &value)
{
    if (value.isEmpty()) {
        Clear();
        return;
    }
    const QString textFalse = m_displayValues.isEmpty() ? DataMessages::TextFalse : m_textFalse;
    const QString textTrue = m_displayValues.isEmpty() ? DataMessages::TextTrue : m_textTrue;
    if (textFalse.startsWith(value, Qt::CaseInsensitive))
        SetAsBooleanValue(false);
    else if (textTrue.startsWith(value, Qt::CaseInsensitive))
        SetAsBooleanValue(true);
    else
        DatabaseError(DataMessages::InvalidBoolValue.arg(value, DisplayName()));
}

void TBooleanField::SetAsBooleanValue(bool value) { setRawValue(Variant(value)); }

void TBooleanField::SetVarValue(const Variant &value)
{
    if (value.type() == VarType::String)
        SetAsStringValue(value.toString());
    else
        SetAsBooleanValue(value.toBool());
}

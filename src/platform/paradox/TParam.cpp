/*
 * Sets a query parameter's value together with the type that goes with it, taken from the value or
 * from the setter called.
 */
#include "TParam.h"

void TParam::Clear()
{
    // The type stays, so a parameter cleared after being set is bound as NULL and not reported as
    // missing.
    m_value = Variant::Null();
}

void TParam::SetValue(const Variant &value)
{
    m_value = value;
    // A null leaves the earlier type in place; on a new parameter that is ftUnknown, which TQuery
    // refuses to run.
    switch (value.type()) {
    case VarType::Boolean: m_dataType = ftBoolean; break;
    case VarType::Integer: m_dataType = ftInteger; break;
    case VarType::Extended: m_dataType = ftFloat; break;
    case VarType::Currency: m_dataType = ftCurrency; break;
    case VarType::String: m_dataType = ftString; break;
    case VarType::Date: m_dataType = ftDateTime; break;
    default: break;
    }
}

void TParam::SetAsString(const QString &value)
{
    m_value = Variant(value);
    m_dataType = ftString;
}

void TParam::SetAsInteger(int value)
{
    m_value = Variant(value);
    m_dataType = ftInteger;
}

void TParam::SetAsFloat(double value)
{
    m_value = Variant(value);
    m_dataType = ftFloat;
}

void TParam::SetAsDateTime(TDateTime value)
{
    m_value = Variant::fromDateTime(value);
    m_dataType = ftDateTime;
}

void TParam::SetAsDate(TDateTime value)
{
    m_value = Variant::fromDateTime(value);
    // With ftDate the query binds the day without its time.
    m_dataType = ftDate;
}

void TParam::SetAsBoolean(bool value)
{
    m_value = Variant(value);
    m_dataType = ftBoolean;
}

#include "PropertyInfo.h"

bool TPropInfo::usesOrdinal() const
{
    switch (m_kind) {
    case TPropKind::Integer:
    case TPropKind::Int64:
    case TPropKind::Char:
    case TPropKind::Enumeration:
    case TPropKind::Boolean:
    case TPropKind::Set:
        return true;
    case TPropKind::Float:
        return m_floatType == TFloatType::Currency;
    default:
        return false;
    }
}

bool TPropInfo::IsReadOnly() const
{
    switch (m_kind) {
    case TPropKind::Float:
        return usesOrdinal() ? !m_setOrdinal : !m_setFloat;
    case TPropKind::String:
        return !m_setString;
    case TPropKind::Class:
        return !m_setObject;
    case TPropKind::Method:
        return false;
    default:
        return !m_setOrdinal;
    }
}

/*
 * Answers worked out from a property's kind and its setter slots: which accessors carry the value,
 * whether it can be set, and what an array's elements are called.
 */
#include "PropertyInfo.h"

#include "Class.h"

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
        // A Currency of 1.5 travels as the ordinal 15000; other floats go through the float
        // accessors.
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
        // An event has no setter to test, yet does not count as read-only.
        return false;
    case TPropKind::DynArray:
        return true;
    default:
        return !m_setOrdinal;
    }
}

QString TPropInfo::ElementTypeName() const
{
    switch (m_elementKind) {
    case TPropKind::Class:
        return ObjectClass() ? ObjectClass()->ClassName() : QString();
    case TPropKind::Int64:
        return QStringLiteral("Int64");
    case TPropKind::Boolean:
        return QStringLiteral("Boolean");
    case TPropKind::Float:
        return QStringLiteral("Double");
    case TPropKind::String:
        return QStringLiteral("string");
    default:
        // Also the result for a property that is not an array, as the element kind starts as
        // Integer.
        return QStringLiteral("Integer");
    }
}

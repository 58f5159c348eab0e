#pragma once
// One named parameter of a query: a value and the type it was given as.
// The query binds it to the statement; it is never written into the SQL text.
#include "platform/data/DataTypes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QString>

class TParam
{
public:
    explicit TParam(const QString &name) : m_name(name) {}

    const QString &Name() const { return m_name; }
    // ftUnknown until a value is given.
    TFieldType DataType() const { return m_dataType; }
    bool IsNull() const { return m_value.isNull() || m_value.isEmpty(); }
    void Clear();

    const Variant &Value() const { return m_value; }
    void SetValue(const Variant &value);

    QString AsString() const { return m_value.toString(); }
    void SetAsString(const QString &value);
    int AsInteger() const { return m_value.toInt(); }
    void SetAsInteger(int value);
    double AsFloat() const { return m_value.toDouble(); }
    void SetAsFloat(double value);
    TDateTime AsDateTime() const { return m_value.toDateTime(); }
    void SetAsDateTime(TDateTime value);
    void SetAsDate(TDateTime value);
    bool AsBoolean() const { return m_value.toBool(); }
    void SetAsBoolean(bool value);

private:
    QString m_name;
    TFieldType m_dataType = ftUnknown;
    Variant m_value = Variant::Null();
};

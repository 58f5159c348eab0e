#pragma once
// The platform's Variant for the values that fields, parameters and records
// carry: Unassigned, Null, Boolean, integer, extended, Currency, string and
// date-time. Conversions follow the platform: Unassigned reads as 0, False or
// an empty string; Null refuses any conversion (EVariantError) except through
// the Var... helpers below; arithmetic with a Null gives Null.
#include "Currency.h"
#include "DateTime.h"

#include <QString>
#include <cstdint>

enum class VarType { Empty, Null, Boolean, Integer, Extended, Currency, String, Date };

class Variant
{
public:
    Variant() = default; // Unassigned
    Variant(bool value) : m_type(VarType::Boolean) { m_int = value ? 1 : 0; }
    Variant(int value) : m_type(VarType::Integer) { m_int = value; }
    Variant(std::int64_t value) : m_type(VarType::Integer) { m_int = value; }
    Variant(double value) : m_type(VarType::Extended) { m_float = value; }
    Variant(long double value) : m_type(VarType::Extended) { m_float = value; }
    Variant(Currency value) : m_type(VarType::Currency) { m_int = value.raw(); }
    Variant(const QString &value) : m_type(VarType::String), m_string(value) {}
    Variant(const char *value) : m_type(VarType::String), m_string(QString::fromUtf8(value)) {}

    Variant(const Variant &) = default;
    Variant(Variant &&) noexcept = default;
    Variant &operator=(Variant &&) noexcept = default;
    ~Variant() = default;
    // Only a String holds a text: a number copied over a number leaves the
    // (null) text alone, which records of numbers copy by the million.
    Variant &operator=(const Variant &other)
    {
        m_type = other.m_type;
        m_int = other.m_int;
        m_float = other.m_float;
        if (other.m_type == VarType::String || !m_string.isNull())
            m_string = other.m_string;
        return *this;
    }

    static Variant Null()
    {
        Variant v;
        v.m_type = VarType::Null;
        return v;
    }
    static Variant Unassigned() { return Variant(); }
    static Variant fromDateTime(TDateTime value)
    {
        Variant v;
        v.m_type = VarType::Date;
        v.m_float = value;
        return v;
    }
    // What assigning Variant(text) does, without the temporary's copies of the text.
    void assignText(const QString &text)
    {
        m_type = VarType::String;
        m_int = 0;
        m_float = 0;
        m_string = text;
    }
    // Makes this the String text, in its own text's memory when that is not
    // shared and large enough: rows read one after another then allocate nothing.
    void assignString(QStringView text);

    VarType type() const { return m_type; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNumeric() const;
    // The platform's name of the type, as its conversion errors show it.
    QString typeName() const;

    bool toBool() const;
    std::int64_t toInt64() const;
    int toInt() const;
    long double toExtended() const;
    double toDouble() const
    {
        // A date reads as its number of days, as toExtended gives it.
        return static_cast<double>(m_type == VarType::Extended || m_type == VarType::Date ? m_float : toExtended());
    }
    Currency toCurrency() const;
    TDateTime toDateTime() const;
    QString toString() const;
    // The text of a String, without the copy toString() makes; null for any other type.
    const QString *stringIfText() const { return m_type == VarType::String ? &m_string : nullptr; }

    // Equality as the platform compares variants: Null equals only Null,
    // numbers compare as numbers, strings case-sensitively, a string against a
    // number is read as a number.
    bool operator==(const Variant &other) const;
    bool operator!=(const Variant &other) const { return !(*this == other); }
    // -1, 0 or 1; Null and Unassigned sort first. Raises when the two cannot be compared.
    static int compare(const Variant &a, const Variant &b);

    Variant operator+(const Variant &other) const;
    Variant operator-(const Variant &other) const;
    Variant operator*(const Variant &other) const;
    Variant operator/(const Variant &other) const;

private:
    [[noreturn]] void castError(const char *target) const;

    VarType m_type = VarType::Empty;
    std::int64_t m_int = 0;     // Boolean, Integer, Currency (raw)
    long double m_float = 0;    // Extended, Date
    QString m_string;
};

inline bool VarIsNull(const Variant &v) { return v.isNull(); }
inline bool VarIsEmpty(const Variant &v) { return v.isEmpty(); }
inline bool VarIsNullOrEmpty(const Variant &v) { return v.isNull() || v.isEmpty(); }
// Text of a value, empty for Null and Unassigned.
QString VarToStr(const Variant &v);
QString VarToStrDef(const Variant &v, const QString &defaultText);

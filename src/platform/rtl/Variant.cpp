#include "Variant.h"

#include "Exceptions.h"
#include "SysUtils.h"

#include <algorithm>
#include <cmath>

bool Variant::isNumeric() const
{
    return m_type == VarType::Integer || m_type == VarType::Extended || m_type == VarType::Currency
        || m_type == VarType::Boolean;
}

QString Variant::typeName() const
{
    switch (m_type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Integer: return QStringLiteral("Int64");
    case VarType::Extended: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::String: return QStringLiteral("String");
    case VarType::Date: return QStringLiteral("Date");
    }
    return {};
}

void Variant::castError(const char *target) const
{
    throw EVariantError(QStringLiteral("Impossible de convertir un variant de type (%1) en type (%2)")
                            .arg(typeName(), QLatin1String(target)));
}

bool Variant::toBool() const
{
    switch (m_type) {
    case VarType::Empty: return false;
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Currency: return m_int != 0;
    case VarType::Extended:
    case VarType::Date: return m_float != 0;
    case VarType::String: {
        const QString s = m_string.trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("Vrai"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("Faux"), Qt::CaseInsensitive) == 0)
            return false;
        long double f = 0;
        if (TryStrToFloat(s, f))
            return f != 0;
        castError("Boolean");
    }
    case VarType::Null: break;
    }
    castError("Boolean");
}

long double Variant::toExtended() const
{
    switch (m_type) {
    case VarType::Empty: return 0;
    case VarType::Boolean: return m_int ? -1 : 0; // the platform's True is -1 as a number
    case VarType::Integer: return static_cast<long double>(m_int);
    case VarType::Currency: return Currency::fromRaw(m_int).toExtended();
    case VarType::Extended:
    case VarType::Date: return m_float;
    case VarType::String: {
        long double f = 0;
        if (TryStrToFloat(m_string, f))
            return f;
        castError("Double");
    }
    case VarType::Null: break;
    }
    castError("Double");
}

std::int64_t Variant::toInt64() const
{
    switch (m_type) {
    case VarType::Boolean: return m_int ? -1 : 0;
    case VarType::Integer: return m_int;
    case VarType::Null: castError("Int64");
    default: break;
    }
    const long double f = toExtended();
    const long double r = std::nearbyintl(f); // half to even, as the platform rounds
    if (!std::isfinite(r) || r >= 9223372036854775807.0L || r < -9223372036854775808.0L)
        throw EVariantError(QStringLiteral("Débordement lors d'une opération sur variant"));
    return static_cast<std::int64_t>(r);
}

int Variant::toInt() const
{
    const std::int64_t v = toInt64();
    if (v < INT32_MIN || v > INT32_MAX)
        throw EVariantError(QStringLiteral("Débordement lors d'une opération sur variant"));
    return static_cast<int>(v);
}

Currency Variant::toCurrency() const
{
    switch (m_type) {
    case VarType::Currency: return Currency::fromRaw(m_int);
    case VarType::Integer: return Currency::fromInt(m_int);
    case VarType::Null: castError("Currency");
    default: return Currency::fromExtended(toExtended());
    }
}

TDateTime Variant::toDateTime() const
{
    switch (m_type) {
    case VarType::Date: return static_cast<double>(m_float);
    case VarType::String: {
        TDateTime d = 0;
        if (TryStrToDateTime(m_string, d))
            return d;
        castError("Date");
    }
    case VarType::Null: castError("Date");
    default: return static_cast<double>(toExtended());
    }
}

void Variant::assignString(QStringView text)
{
    if (m_type == VarType::String && m_string.isDetached() && m_string.capacity() >= text.size()
        && !text.isNull()) {
        if (m_string.size() != text.size()) // codes of one length follow each other: no call then
            m_string.resize(text.size());
        std::copy(text.begin(), text.end(), m_string.data());
    } else {
        m_string = text.toString();
    }
    m_type = VarType::String;
    m_int = 0;
    m_float = 0;
}

QString Variant::toString() const
{
    switch (m_type) {
    case VarType::Empty: return {};
    case VarType::Null: castError("String");
    case VarType::Boolean: return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer: return QString::number(m_int);
    case VarType::Extended: return FloatToStr(m_float);
    case VarType::Currency: return CurrToStr(Currency::fromRaw(m_int));
    case VarType::String: return m_string;
    case VarType::Date: return DateTimeToStr(static_cast<double>(m_float));
    }
    return {};
}

int Variant::compare(const Variant &a, const Variant &b)
{
    const bool aNone = a.isNull() || a.isEmpty();
    const bool bNone = b.isNull() || b.isEmpty();
    if (aNone || bNone) {
        if (aNone && bNone)
            return a.m_type == b.m_type ? 0 : (a.isNull() ? -1 : 1);
        return aNone ? -1 : 1;
    }
    if (a.m_type == VarType::String && b.m_type == VarType::String) {
        const int c = a.m_string.compare(b.m_string);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.m_type == VarType::Integer && b.m_type == VarType::Integer)
        return a.m_int < b.m_int ? -1 : (a.m_int > b.m_int ? 1 : 0);
    if (a.m_type == VarType::Currency && b.m_type == VarType::Currency)
        return a.m_int < b.m_int ? -1 : (a.m_int > b.m_int ? 1 : 0);
    const long double x = a.toExtended();
    const long double y = b.toExtended();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool Variant::operator==(const Variant &other) const
{
    if (isNull() || other.isNull())
        return isNull() && other.isNull();
    if (isEmpty() || other.isEmpty())
        return isEmpty() && other.isEmpty();
    try {
        return compare(*this, other) == 0;
    } catch (const EVariantError &) {
        return false; // a string that is no number differs from any number
    }
}

namespace {

enum class ArithOp { Add, Sub, Mul, Div };

Variant arith(const Variant &a, const Variant &b, ArithOp op)
{
    if (a.isNull() || b.isNull())
        return Variant::Null();
    if (op == ArithOp::Add && a.type() == VarType::String && b.type() == VarType::String)
        return Variant(a.toString() + b.toString());
    if (op != ArithOp::Div && a.type() == VarType::Integer && b.type() == VarType::Integer) {
        std::int64_t r = 0;
        const std::int64_t x = a.toInt64(), y = b.toInt64();
        const bool overflow = op == ArithOp::Add ? __builtin_add_overflow(x, y, &r)
                              : op == ArithOp::Sub ? __builtin_sub_overflow(x, y, &r)
                                                   : __builtin_mul_overflow(x, y, &r);
        if (!overflow)
            return Variant(r);
    }
    if (op != ArithOp::Div && (a.type() == VarType::Currency || b.type() == VarType::Currency)
        && a.type() != VarType::Extended && b.type() != VarType::Extended && a.type() != VarType::Date
        && b.type() != VarType::Date) {
        const Currency x = a.toCurrency(), y = b.toCurrency();
        return Variant(op == ArithOp::Add ? x + y : op == ArithOp::Sub ? x - y : x * y);
    }
    const long double x = a.toExtended(), y = b.toExtended();
    long double r = 0;
    switch (op) {
    case ArithOp::Add: r = x + y; break;
    case ArithOp::Sub: r = x - y; break;
    case ArithOp::Mul: r = x * y; break;
    case ArithOp::Div:
        if (y == 0)
            throw EZeroDivide(QStringLiteral("Division par zéro"));
        r = x / y;
        break;
    }
    const bool dateResult = (a.type() == VarType::Date) != (b.type() == VarType::Date)
                            && (op == ArithOp::Add || op == ArithOp::Sub);
    return dateResult ? Variant::fromDateTime(static_cast<double>(r)) : Variant(r);
}

} // namespace

Variant Variant::operator+(const Variant &other) const { return arith(*this, other, ArithOp::Add); }
Variant Variant::operator-(const Variant &other) const { return arith(*this, other, ArithOp::Sub); }
Variant Variant::operator*(const Variant &other) const { return arith(*this, other, ArithOp::Mul); }
Variant Variant::operator/(const Variant &other) const { return arith(*this, other, ArithOp::Div); }

QString VarToStr(const Variant &v)
{
    return VarToStrDef(v, QString());
}

QString VarToStrDef(const Variant &v, const QString &defaultText)
{
    if (v.isNull() || v.isEmpty())
        return defaultText;
    return v.toString();
}

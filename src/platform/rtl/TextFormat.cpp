// Format: the platform's printf-like routine over a list of Variant arguments.
#include "Exceptions.h"
#include "SysUtils.h"

#include <vector>

namespace {

[[noreturn]] void badFormat(const QString &format)
{
    throw EConvertError(QStringLiteral("Format '%1' incorrect ou incompatible avec l'argument").arg(format));
}

class FormatReader
{
public:
    FormatReader(const QString &format, std::initializer_list<Variant> args, const TFormatSettings &fs)
        : m_format(format), m_args(args), m_fs(fs)
    {
    }

    QString run()
    {
        QString out;
        const int n = static_cast<int>(m_format.size());
        while (m_pos < n) {
            const QChar c = m_format.at(m_pos++);
            if (c != QLatin1Char('%')) {
                out += c;
                continue;
            }
            if (m_pos < n && m_format.at(m_pos) == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++m_pos;
                continue;
            }
            out += specifier();
        }
        return out;
    }

private:
    QChar peek() const { return m_pos < m_format.size() ? m_format.at(m_pos) : QChar(); }

    // Digits or "*" (the next argument, an integer); -1 when neither is there.
    int count()
    {
        if (peek() == QLatin1Char('*')) {
            ++m_pos;
            return static_cast<int>(integerArg());
        }
        if (!peek().isDigit())
            return -1;
        int v = 0;
        while (peek().isDigit() && peek().unicode() < 128) {
            v = v * 10 + (peek().unicode() - '0');
            if (v > 100000)
                badFormat(m_format);
            ++m_pos;
        }
        return v;
    }

    const Variant &nextArg()
    {
        if (m_next >= m_args.size())
            badFormat(m_format);
        return m_args[m_next++];
    }

    std::int64_t integerArg()
    {
        const Variant &v = nextArg();
        if (v.type() != VarType::Integer)
            badFormat(m_format);
        return v.toInt64();
    }

    QString specifier()
    {
        int first = count();
        if (peek() == QLatin1Char(':')) {
            ++m_pos;
            if (first < 0)
                first = 0;
            m_next = static_cast<size_t>(first);
            first = -2;
        }
        bool left = false;
        if (peek() == QLatin1Char('-')) {
            left = true;
            ++m_pos;
        }
        int width = first >= 0 ? first : -1;
        if (first < 0)
            width = count();
        int precision = -1;
        if (peek() == QLatin1Char('.')) {
            ++m_pos;
            precision = std::max(count(), 0);
        }
        if (m_pos >= m_format.size())
            badFormat(m_format);
        const QChar type = m_format.at(m_pos++).toLower();
        const QString text = convert(type, precision);
        if (width > text.size())
            return left ? text.leftJustified(width) : text.rightJustified(width);
        return text;
    }

    QString convert(QChar type, int precision)
    {
        switch (type.unicode()) {
        case 'd': {
            const std::int64_t v = integerArg();
            QString digits = QString::number(v < 0 ? -(v + 1) + std::uint64_t(1) : std::uint64_t(v));
            if (precision > digits.size())
                digits = digits.rightJustified(precision, QLatin1Char('0'));
            return v < 0 ? QLatin1Char('-') + digits : digits;
        }
        case 'u':
        case 'x':
        case 'p': {
            const std::int64_t v = integerArg();
            // Negative integers show as their 32-bit unsigned form, as on the platform.
            const std::uint64_t u = (v < 0 && v >= INT32_MIN) ? std::uint64_t(std::uint32_t(std::int32_t(v)))
                                                              : std::uint64_t(v);
            if (type == QLatin1Char('u')) {
                QString digits = QString::number(u);
                return precision > digits.size() ? digits.rightJustified(precision, QLatin1Char('0')) : digits;
            }
            if (type == QLatin1Char('p'))
                precision = 8;
            QString digits = QString::number(u, 16).toUpper();
            return precision > digits.size() ? digits.rightJustified(precision, QLatin1Char('0')) : digits;
        }
        case 'e': return floatArg(ffExponent, precision < 0 ? 15 : precision, 3);
        case 'f': return floatArg(ffFixed, 18, precision < 0 ? 2 : precision);
        case 'g': return floatArg(ffGeneral, precision < 0 ? 15 : precision, 3);
        case 'n': return floatArg(ffNumber, 18, precision < 0 ? 2 : precision);
        case 'm': return floatArg(ffCurrency, 18, precision < 0 ? m_fs.CurrencyDecimals : precision);
        case 's': {
            const Variant &v = nextArg();
            if (v.type() != VarType::String)
                badFormat(m_format);
            const QString s = v.toString();
            return precision >= 0 ? s.left(precision) : s;
        }
        default:
            badFormat(m_format);
        }
    }

    QString floatArg(TFloatFormat format, int precision, int digits)
    {
        const Variant &v = nextArg();
        switch (v.type()) {
        case VarType::Currency:
            return CurrToStrF(v.toCurrency(), format, digits, m_fs);
        case VarType::Extended:
        case VarType::Date:
            return FloatToStrF(v.toExtended(), format, precision, digits, m_fs);
        default:
            badFormat(m_format);
        }
    }

    const QString &m_format;
    std::vector<Variant> m_args;
    const TFormatSettings &m_fs;
    qsizetype m_pos = 0;
    size_t m_next = 0;
};

} // namespace

QString Format(const QString &format, std::initializer_list<Variant> args, const TFormatSettings &fs)
{
    return FormatReader(format, args, fs).run();
}

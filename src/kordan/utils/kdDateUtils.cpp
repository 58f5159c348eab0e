#include "kdDateUtils.h"

#include "kordan/app/EKDAppli.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// What one token of a date-time format asks of the text.
enum class TokenKind {
    None, Day, DayName, ShortDate, LongDate, Month, MonthName, Year, Hour, Minute, Second, MSec,
    ShortTime, LongTime, DateTimeC, AmPm, AP, AmPmLocale, DateSeparator, TimeSeparator, Quoted, Literal
};

struct Token
{
    TokenKind kind = TokenKind::None;
    int length = 0;  // characters of the format
    int width = 0;   // for numbers: most digits read; for names: 3 short, 4 long
};

const QString kLiterals = QStringLiteral("\t\n\r .,`~!@#$%^&*()_-=+\\|]}[{?;");

// Reads the token at pos of an upper-cased format.
Token readToken(const QString &f, int pos)
{
    const QChar c = f.at(pos);
    int run = 1;
    while (pos + run < f.size() && f.at(pos + run) == c)
        ++run;
    auto token = [](TokenKind kind, int length, int width = 0) { return Token{kind, length, width}; };
    switch (c.unicode()) {
    case 'D':
        if (run <= 2) return token(TokenKind::Day, run, 2);
        if (run <= 4) return token(TokenKind::DayName, run, run);
        if (run == 5) return token(TokenKind::ShortDate, 5);
        if (run == 6) return token(TokenKind::LongDate, 6);
        return {};
    case 'M':
        if (run <= 2) return token(TokenKind::Month, run, 2);
        if (run <= 4) return token(TokenKind::MonthName, run, run);
        return {};
    case 'Y':
        if (run == 2 || run == 4) return token(TokenKind::Year, run, run);
        return {};
    case 'H': return run <= 2 ? token(TokenKind::Hour, run, 2) : Token{};
    case 'N': return run <= 2 ? token(TokenKind::Minute, run, 2) : Token{};
    case 'S': return run <= 2 ? token(TokenKind::Second, run, 2) : Token{};
    case 'Z': return (run == 1 || run == 3) ? token(TokenKind::MSec, run, 3) : Token{};
    case 'T':
        if (run == 1) return token(TokenKind::ShortTime, 1);
        if (run == 2) return token(TokenKind::LongTime, 2);
        return {};
    case 'C': return token(TokenKind::DateTimeC, 1);
    case 'A':
        if (f.mid(pos, 5) == QLatin1String("AM/PM")) return token(TokenKind::AmPm, 5);
        if (f.mid(pos, 3) == QLatin1String("A/P")) return token(TokenKind::AP, 3);
        if (f.mid(pos, 4) == QLatin1String("AMPM")) return token(TokenKind::AmPmLocale, 4);
        return {};
    case '/': return token(TokenKind::DateSeparator, 1);
    case ':': return token(TokenKind::TimeSeparator, 1);
    case '"':
    case '\'': {
        const int close = static_cast<int>(f.indexOf(c, pos + 1));
        return token(TokenKind::Quoted, (close < 0 ? static_cast<int>(f.size()) : close + 1) - pos);
    }
    default:
        return kLiterals.contains(c) ? token(TokenKind::Literal, 1) : Token{};
    }
}

// The format with C, DDDDD, DDDDDD, T and TT replaced by the settings' formats,
// up to its first character that is no token.
QString expandFormat(const QString &upper, const TFormatSettings &fs)
{
    QString out;
    int pos = 0;
    while (pos < upper.size()) {
        const Token t = readToken(upper, pos);
        switch (t.kind) {
        case TokenKind::None: return out.toUpper();
        case TokenKind::DateTimeC: out += fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat; break;
        case TokenKind::ShortDate: out += fs.ShortDateFormat; break;
        case TokenKind::LongDate: out += fs.LongDateFormat; break;
        case TokenKind::ShortTime: out += fs.ShortTimeFormat; break;
        case TokenKind::LongTime: out += fs.LongTimeFormat; break;
        default: out += upper.mid(pos, t.length); break;
        }
        pos += t.length;
    }
    return out.toUpper();
}

class DateTextReader
{
public:
    DateTextReader(const QString &text, const QString &format, int century, int pivot)
        : m_text(text), m_format(format), m_century(century), m_pivot(pivot)
    {
    }

    TDateTime read()
    {
        const TFormatSettings &fs = FormatSettings();
        const QString f = kdNormalizeDateFormat(m_format);
        const QString fmt = expandFormat(f.isEmpty() ? QStringLiteral("C") : f.toUpper(), fs);
        // A text the platform reads is first rewritten in the format, so that
        // "5/3/26" meets "dd/mm/yyyy" as "05/03/2026".
        TDateTime converted = 0;
        m_input = (TryStrToDateTime(m_text, converted, fs) ? FormatDateTime(f, converted, fs) : m_text).toUpper();

        int fpos = 0;
        QChar lastLetter;
        while (fpos < fmt.size() && m_pos < m_input.size()) {
            const Token t = readToken(fmt, fpos);
            const QString spelled = fmt.mid(fpos, t.length);
            switch (t.kind) {
            case TokenKind::Day: m_day = number(t.width); break;
            case TokenKind::Month:
                // As in the platform's formats, "mm" right after the hour is minutes.
                if (lastLetter == QLatin1Char('H'))
                    m_minute = number(t.width);
                else
                    m_month = number(t.width);
                break;
            case TokenKind::Year: {
                m_year = number(t.width);
                if (m_year < 100)
                    m_year = m_century * 100 + (m_year < m_pivot ? 100 : 0) + m_year;
                break;
            }
            case TokenKind::Hour: m_hour = number(t.width); break;
            case TokenKind::Minute: m_minute = number(t.width); break;
            case TokenKind::Second: m_second = number(t.width); break;
            case TokenKind::MSec: m_msec = number(t.width); break;
            case TokenKind::DayName:
                if (t.width == 3)
                    name(fs.ShortDayNames);
                else
                    name(fs.LongDayNames);
                break;
            case TokenKind::MonthName:
                m_month = t.width == 3 ? name(fs.ShortMonthNames) : name(fs.LongMonthNames);
                break;
            case TokenKind::AmPm: amPm(QStringLiteral("AM"), QStringLiteral("PM")); break;
            case TokenKind::AP: amPm(QStringLiteral("A"), QStringLiteral("P")); break;
            case TokenKind::AmPmLocale: amPm(fs.TimeAMString, fs.TimePMString); break;
            case TokenKind::DateSeparator: expect(QString(fs.DateSeparator)); break;
            case TokenKind::TimeSeparator: expect(QString(fs.TimeSeparator)); break;
            case TokenKind::Quoted: {
                const bool closed = spelled.size() > 1 && spelled.back() == spelled.front();
                expect(spelled.mid(1, spelled.size() - (closed ? 2 : 1)));
                break;
            }
            case TokenKind::Literal: expect(spelled); break;
            default: mismatch();
            }
            if (spelled.at(0).isLetter() && t.kind != TokenKind::Quoted)
                lastLetter = spelled.at(0);
            fpos += t.length;
        }

        if (m_pm && m_hour < 12)
            m_hour += 12;
        else if (m_am && m_hour == 12)
            m_hour = 0;
        if (m_month == 2 && m_day == 30)
            m_day = 28;
        TDateTime date = 0;
        TDateTime time = 0;
        if (!TryEncodeDate(m_year, m_month, m_day, date) || !TryEncodeTime(m_hour, m_minute, m_second, m_msec, time))
            conversionError();
        return date >= 0 ? date + time : date - time;
    }

private:
    [[noreturn]] void mismatch() const
    {
        throw EKDWarning::CreateResFmt(1029, {m_text, m_format}, QStringLiteral("kdStrToDateTime"), 1);
    }

    [[noreturn]] void conversionError() const
    {
        throw EConvertError(QStringLiteral("'%1' n'est pas une date correcte").arg(m_text));
    }

    int number(int maxDigits)
    {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && m_pos < m_input.size() && m_input.at(m_pos).unicode() >= '0'
               && m_input.at(m_pos).unicode() <= '9') {
            value = value * 10 + (m_input.at(m_pos).unicode() - '0');
            ++m_pos;
            ++digits;
        }
        if (digits == 0)
            conversionError();
        return value;
    }

    bool continuesWith(const QString &s) const
    {
        return !s.isEmpty() && QStringView(m_input).mid(m_pos).startsWith(s, Qt::CaseInsensitive);
    }

    void expect(const QString &s)
    {
        if (!continuesWith(s))
            mismatch();
        m_pos += s.size();
    }

    // 1-based position in the list of the first name the text continues with.
    template <size_t N>
    int name(const std::array<QString, N> &names)
    {
        for (size_t i = 0; i < N; ++i) {
            if (continuesWith(names[i])) {
                m_pos += names[i].size();
                return static_cast<int>(i) + 1;
            }
        }
        mismatch();
    }

    void amPm(const QString &am, const QString &pm)
    {
        if (continuesWith(pm)) {
            m_pm = true;
            m_pos += pm.size();
        } else if (continuesWith(am)) {
            m_am = true;
            m_pos += am.size();
        } else {
            mismatch();
        }
    }

    const QString &m_text;
    const QString &m_format;
    const int m_century;
    const int m_pivot;
    QString m_input;
    qsizetype m_pos = 0;
    // 30 December 1899, 00:00:00.000 until the text says otherwise.
    int m_year = 1899, m_month = 12, m_day = 30;
    int m_hour = 0, m_minute = 0, m_second = 0, m_msec = 0;
    bool m_am = false;
    bool m_pm = false;
};

} // namespace

TDateTime kdIncDate(int Amount, int Kind, TDateTime Date)
{
    if (Kind == kdidDay)
        return Date + Amount;
    if (Kind != kdidMonth && Kind != kdidMonthEnd && Kind != kdidYear)
        return Date;
    int y = 0, m = 0, d = 0;
    DecodeDate(Date, y, m, d);
    if (Kind == kdidYear) {
        y += Amount;
    } else {
        const int months = y * 12 + (m - 1) + Amount;
        y = floorDiv(months, 12);
        m = months - y * 12 + 1;
    }
    const int last = DaysInAMonth(y, m);
    d = Kind == kdidMonthEnd ? last : std::min(d, last);
    return EncodeDate(y, m, d);
}

int kdDaysInMonth(int Year, int Month)
{
    EncodeDate(Year, Month, 1); // raises for a month or year out of range
    return DaysInAMonth(Year, Month);
}

QString kdNormalizeDateFormat(const QString &Format)
{
    QString out;
    out.reserve(Format.size());
    QChar quote;
    for (int i = 0; i < Format.size(); ++i) {
        const QChar c = Format.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('j') || c == QLatin1Char('J')) {
            out += QLatin1Char('D');
        } else if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            const QStringView rest = QStringView(Format).mid(i);
            const bool mark = rest.startsWith(QLatin1String("AMPM"), Qt::CaseInsensitive)
                              || rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)
                              || rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive);
            out += mark ? c : QLatin1Char('Y');
        } else {
            out += c;
        }
    }
    return out;
}

TDateTime kdStrToDateTime(const QString &Text, const QString &Format, int Century, int CenturyPivot)
{
    if (Text.trimmed().isEmpty())
        return 0;
    return DateTextReader(Text, Format, Century, CenturyPivot).read();
}

TDateTime kdStrToDateTime(const QString &Text, const QString &Format)
{
    return kdStrToDateTime(Text, Format, kdDefaultCentury, kdDefaultCenturyPivot);
}

// StrToDate, StrToTime and StrToDateTime: numbers read in the order of the
// short date format, as the platform reads them.
#include "Exceptions.h"
#include "SysUtils.h"

namespace {

enum class DateOrder { DMY, MDY, YMD };

DateOrder dateOrder(const QString &shortDateFormat)
{
    for (const QChar c : shortDateFormat) {
        const QChar u = c.toUpper();
        if (u == QLatin1Char('Y'))
            return DateOrder::YMD;
        if (u == QLatin1Char('M'))
            return DateOrder::MDY;
        if (u == QLatin1Char('D'))
            return DateOrder::DMY;
    }
    return DateOrder::DMY;
}

class Scanner
{
public:
    explicit Scanner(const QString &text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    void skipBlanks()
    {
        while (!atEnd() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }
    // Up to four digits; `length` tells how many were written.
    bool number(int &value, int &length)
    {
        skipBlanks();
        value = 0;
        length = 0;
        while (!atEnd() && m_text.at(m_pos).isDigit() && m_text.at(m_pos).unicode() < 128 && length < 4) {
            value = value * 10 + (m_text.at(m_pos).unicode() - '0');
            ++m_pos;
            ++length;
        }
        return length > 0;
    }
    bool number(int &value)
    {
        int length = 0;
        return number(value, length);
    }
    bool character(QChar c)
    {
        skipBlanks();
        if (c == QLatin1Char(' '))
            return true;
        if (!atEnd() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool word(const QString &w)
    {
        skipBlanks();
        if (w.isEmpty() || !QStringView(m_text).mid(m_pos).startsWith(w, Qt::CaseInsensitive))
            return false;
        m_pos += w.size();
        return true;
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

int currentYear()
{
    int y = 0, m = 0, d = 0;
    DecodeDate(Date(), y, m, d);
    return y;
}

bool scanDate(Scanner &s, TDateTime &date, const TFormatSettings &fs)
{
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!(s.number(n1, l1) && s.character(fs.DateSeparator) && s.number(n2, l2)))
        return false;
    const DateOrder order = dateOrder(fs.ShortDateFormat);
    int y = 0, m = 0, d = 0;
    if (s.character(fs.DateSeparator)) {
        if (!s.number(n3, l3))
            return false;
        int yearLength = l3;
        switch (order) {
        case DateOrder::MDY: y = n3; m = n1; d = n2; break;
        case DateOrder::DMY: y = n3; m = n2; d = n1; break;
        case DateOrder::YMD: y = n1; m = n2; d = n3; yearLength = l1; break;
        }
        if (yearLength <= 2)
            y = ExpandTwoDigitYear(y, fs, currentYear());
    } else {
        // No year: the current one.
        y = currentYear();
        if (order == DateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    }
    s.character(fs.DateSeparator);
    s.skipBlanks();
    return TryEncodeDate(y, m, d, date);
}

bool scanAmPm(Scanner &s, int &baseHour, const TFormatSettings &fs)
{
    if (s.word(fs.TimeAMString) || s.word(QStringLiteral("AM")))
        baseHour = 0;
    else if (s.word(fs.TimePMString) || s.word(QStringLiteral("PM")))
        baseHour = 12;
    return baseHour >= 0;
}

bool scanTime(Scanner &s, TDateTime &time, const TFormatSettings &fs)
{
    int baseHour = -1;
    scanAmPm(s, baseHour, fs);
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!s.number(hour))
        return false;
    if (s.character(fs.TimeSeparator)) {
        if (!s.number(minute))
            return false;
        if (s.character(fs.TimeSeparator)) {
            if (!s.number(second))
                return false;
            if (s.character(fs.DecimalSeparator) && !s.number(msec))
                return false;
        }
    }
    if (baseHour < 0)
        scanAmPm(s, baseHour, fs);
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        if (hour == 12)
            hour = 0;
        hour += baseHour;
    }
    s.skipBlanks();
    return TryEncodeTime(hour, minute, second, msec, time);
}

[[noreturn]] void raise(const char *what, const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' n'est pas une %2 correcte").arg(text, QLatin1String(what)));
}

} // namespace

bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &fs)
{
    Scanner s(text);
    TDateTime date = 0;
    if (!scanDate(s, date, fs) || !s.atEnd())
        return false;
    value = date;
    return true;
}

bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &fs)
{
    Scanner s(text);
    TDateTime time = 0;
    if (!scanTime(s, time, fs) || !s.atEnd())
        return false;
    value = time;
    return true;
}

bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &fs)
{
    Scanner s(text);
    TDateTime date = 0;
    TDateTime time = 0;
    if (!scanDate(s, date, fs))
        return TryStrToTime(text, value, fs);
    if (!s.atEnd() && !(scanTime(s, time, fs) && s.atEnd()))
        return false;
    // Before 1899-12-30 the fraction still counts forward from midnight.
    value = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDate(const QString &text, const TFormatSettings &fs)
{
    TDateTime v = 0;
    if (!TryStrToDate(text, v, fs))
        raise("date", text);
    return v;
}

TDateTime StrToTime(const QString &text, const TFormatSettings &fs)
{
    TDateTime v = 0;
    if (!TryStrToTime(text, v, fs))
        raise("heure", text);
    return v;
}

TDateTime StrToDateTime(const QString &text, const TFormatSettings &fs)
{
    TDateTime v = 0;
    if (!TryStrToDateTime(text, v, fs))
        raise("date et heure", text);
    return v;
}

// FormatDateTime and the default date and time texts.
#include "SysUtils.h"

namespace {

// Formats refer to other formats ("c", "ddddd", "t"); a settings value that
// refers back to itself stops here instead of recursing without end.
constexpr int MaxNesting = 3;

// The value decoded once by FormatDateTime and handed unchanged to the nested formats, so that all
// parts of a text come from the same rounding.
struct DateParts
{
    int year, month, day, hour, minute, second, msec, dayOfWeek;
};

bool startsWithNoCase(const QString &format, int at, const char *text)
{
    return format.mid(at).startsWith(QLatin1String(text), Qt::CaseInsensitive);
}

// Whether an "h" token reads as a 12-hour clock: an AM/PM mark before the next "h".
bool useTwelveHours(const QString &format, int from)
{
    QChar quote;
    // Starts after the hour token, so in "hh:nn hh am/pm" the first hour meets another "h" and
    // stays on 24 hours, while the second uses 12. A mark inside quotes does not count.
    for (int i = from; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('h') || c == QLatin1Char('H'))
            return false;
        else if ((c == QLatin1Char('a') || c == QLatin1Char('A'))
                 && (startsWithNoCase(format, i, "am/pm") || startsWithNoCase(format, i, "a/p")
                     || startsWithNoCase(format, i, "ampm")))
            return true;
    }
    return false;
}

// Values outside 0001..9999 decode to month 0: no name rather than a bad index.
template <size_t N>
QString nameAt(const std::array<QString, N> &names, int oneBased)
{
    return oneBased >= 1 && oneBased <= static_cast<int>(N) ? names[static_cast<size_t>(oneBased - 1)] : QString();
}

QString number(int value, int width)
{
    // The width is a minimum: 3 at width 2 gives "03", but 12 at width 1 stays "12".
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Appends the value's text to out, reading the format in runs of one letter. Formats named by "c",
// "ddddd" and "t" are expanded by calling itself on the same out, one nesting level deeper; a call
// past the limit adds nothing.
void appendFormat(QString &out, const QString &format, const DateParts &p, const TFormatSettings &fs, int nesting)
{
    if (nesting > MaxNesting)
        return;
    QChar lastToken = QLatin1Char(' ');
    int i = 0;
    const int n = static_cast<int>(format.size());
    // Length of the run starting at i, whatever its case; c must be given in upper case.
    auto count = [&](QChar c) {
        int k = 1;
        while (i + k < n && format.at(i + k).toUpper() == c)
            ++k;
        return k;
    };
    while (i < n) {
        const QChar c = format.at(i);
        QChar token = c.toUpper();
        if (token >= QLatin1Char('A') && token <= QLatin1Char('Z')) {
            // "m" right after an hour token means minutes.
            if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                token = QLatin1Char('N');
            // Only letters are remembered, so the colon in "hh:mm" does not hide the hour and "mm"
            // reads as minutes. The changed token is what is stored, so in "hh:mm mm" the second
            // "mm" is the month again.
            lastToken = token;
        }
        switch (token.unicode()) {
        case 'Y': {
            const int k = count(QLatin1Char('Y'));
            // One or two letters give 2007 as "07", three or more as "2007".
            out += k <= 2 ? number(p.year % 100, 2) : number(p.year, 4);
            i += k;
            break;
        }
        case 'M': {
            const int k = count(QLatin1Char('M'));
            if (k <= 2)
                out += number(p.month, k);
            else
                out += k == 3 ? nameAt(fs.ShortMonthNames, p.month) : nameAt(fs.LongMonthNames, p.month);
            i += k;
            break;
        }
        case 'D': {
            const int k = count(QLatin1Char('D'));
            switch (k) {
            case 1: case 2: out += number(p.day, k); break;
            case 3: out += nameAt(fs.ShortDayNames, p.dayOfWeek); break;
            case 4: out += nameAt(fs.LongDayNames, p.dayOfWeek); break;
            // Five letters stand for the short date format, six or more for the long one.
            case 5: appendFormat(out, fs.ShortDateFormat, p, fs, nesting + 1); break;
            default: appendFormat(out, fs.LongDateFormat, p, fs, nesting + 1); break;
            }
            i += k;
            break;
        }
        case 'H': {
            const int k = count(QLatin1Char('H'));
            int h = p.hour;
            if (useTwelveHours(format, i + k)) {
                // Midnight reads 12 and 13:00 reads 1; noon stays 12.
                if (h == 0)
                    h = 12;
                else if (h > 12)
                    h -= 12;
            }
            out += number(h, std::min(k, 2));
            i += k;
            break;
        }
        case 'N': {
            // Counted on the letter written ("m" or "n").
            const int k = count(c.toUpper());
            out += number(p.minute, std::min(k, 2));
            i += k;
            break;
        }
        case 'S': {
            const int k = count(QLatin1Char('S'));
            out += number(p.second, std::min(k, 2));
            i += k;
            break;
        }
        case 'Z': {
            const int k = count(QLatin1Char('Z'));
            // Milliseconds as a plain number, not a decimal fraction: 7 gives "7" for "z" and
            // "007" for "zzz".
            out += number(p.msec, std::min(k, 3));
            i += k;
            break;
        }
        case 'T': {
            const int k = count(QLatin1Char('T'));
            appendFormat(out, k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, nesting + 1);
            i += k;
            break;
        }
        case 'C': {
            appendFormat(out, fs.ShortDateFormat, p, fs, nesting + 1);
            // At exactly midnight the time is left out and the date stands alone.
            if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.msec != 0) {
                out += QLatin1Char(' ');
                appendFormat(out, fs.LongTimeFormat, p, fs, nesting + 1);
            }
            i += 1;
            break;
        }
        case 'A': {
            const bool pm = p.hour >= 12;
            if (startsWithNoCase(format, i, "am/pm")) {
                // The mark is copied from the format, which keeps its case: at 15:00 "AM/PM" gives
                // "PM" and "am/pm" gives "pm". Only "ampm" takes its texts from the settings.
                out += pm ? format.mid(i + 3, 2) : format.mid(i, 2);
                i += 5;
            } else if (startsWithNoCase(format, i, "a/p")) {
                out += pm ? format.at(i + 2) : format.at(i);
                i += 3;
            } else if (startsWithNoCase(format, i, "ampm")) {
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                // An "a" that starts no mark is ordinary text.
                out += c;
                i += 1;
            }
            break;
        }
        case '/':
            out += fs.DateSeparator;
            i += 1;
            break;
        case ':':
            out += fs.TimeSeparator;
            i += 1;
            break;
        case '"':
        case '\'': {
            const int end = static_cast<int>(format.indexOf(c, i + 1));
            // Without a closing quote the rest of the format is literal, and i ends past n, which
            // stops the loop. The other kind of quote inside is copied as text.
            const int stop = end < 0 ? n : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            break;
        }
        default:
            out += c;
            i += 1;
            break;
        }
    }
}

} // namespace

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs)
{
    DateParts p{};
    DecodeDateTime(value, p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    // DayOfWeek rounds as the decoding does, so the day name matches the date shown even when
    // rounding reaches midnight.
    p.dayOfWeek = DayOfWeek(value);
    QString out;
    // An empty format means the default text, date and then time.
    appendFormat(out, format.isEmpty() ? QStringLiteral("c") : format, p, fs, 0);
    return out;
}

QString DateTimeToStr(TDateTime value, const TFormatSettings &fs)
{
    return FormatDateTime(QStringLiteral("c"), value, fs);
}

QString DateToStr(TDateTime value, const TFormatSettings &fs)
{
    return FormatDateTime(QStringLiteral("ddddd"), value, fs);
}

QString TimeToStr(TDateTime value, const TFormatSettings &fs)
{
    // Goes straight to the long time format, so midnight is written out here, unlike in
    // DateTimeToStr.
    return FormatDateTime(QStringLiteral("tt"), value, fs);
}

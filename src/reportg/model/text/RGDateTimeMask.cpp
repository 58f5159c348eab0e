/*
 * Builds an edit mask from a date-and-time display format, and tests whether a text reads as a
 * date in a format. The mask is made in one pass from left to right: the format is expanded from
 * its shortcuts, normalized, then consumed as quoted parts, AM/PM markers, runs of letters or
 * single literal characters. Two flags remember that a day and a month have been written, so that
 * a repeated run adds no second field.
 */
#include "RGDateTimeMask.h"

#include "kordan/utils/kdDateUtils.h"

namespace {

// Characters that mean something in an edit mask.
bool isMaskCharacter(QChar c)
{
    return QStringView(u"!#/09:;<>ACLacl\\_").contains(c);
}

// Counts the run without regard to case, so "Mm" is one run of 2. The answer is at least 1, which
// keeps the caller's loop moving; i must be a valid index.
qsizetype runLength(const QString &format, qsizetype i)
{
    const QChar letter = format[i].toLower();
    qsizetype n = 1;
    while (i + n < format.size() && format[i + n].toLower() == letter)
        ++n;
    return n;
}

QString expandedFormat(const QString &format, const TFormatSettings &fs)
{
    if (format.isEmpty())
        return fs.ShortDateFormat;
    if (format.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
        return fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat;
    if (format.compare(QLatin1String("t"), Qt::CaseInsensitive) == 0)
        return fs.ShortTimeFormat;
    if (format.compare(QLatin1String("tt"), Qt::CaseInsensitive) == 0)
        return fs.LongTimeFormat;
    return format;
}

} // namespace

// "dd/mm/yyyy hh:mm", once normalized to itself, gives "!99/99/9999 99:99;1;_": the second "mm"
// counts although the month is done, because a ":" stands right before it.
QString rgDateTimeFormatToEditMask(const QString &Format, const TFormatSettings &fs)
{
    const QString format = kdNormalizeDateFormat(expandedFormat(Format, fs));
    QString mask = QStringLiteral("!");
    bool dayDone = false;
    bool monthDone = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote that is never closed runs to the end of the format, and the loop then stops.
            qsizetype end = format.indexOf(c, i + 1);
            if (end < 0)
                end = format.size();
            if (end > i + 1) // an empty quoted part would escape what follows
                mask += QLatin1Char('\\');
            for (qsizetype k = i + 1; k < end; ++k) {
                // The first character already has its backslash from above; later ones get one
                // only when the mask would interpret them. The quoted part 'h.a' becomes "\h.\a".
                if (k > i + 1 && isMaskCharacter(format[k]))
                    mask += QLatin1Char('\\');
                mask += format[k];
            }
            i = end + 1;
            continue;
        }
        // Markers must be recognised before the letter runs, where an "a" counts as a year letter
        // like "y". They add nothing to the mask.
        if (lower == QLatin1Char('a')) {
            const QStringView rest = QStringView(format).mid(i);
            qsizetype marker = 0;
            for (const char *m : {"AMPM", "AM/PM", "A/P"})
                if (rest.startsWith(QLatin1String(m), Qt::CaseInsensitive)) {
                    marker = qsizetype(qstrlen(m));
                    break;
                }
            if (marker > 0) {
                i += marker;
                continue;
            }
        }
        if (lower == QLatin1Char('a') || lower == QLatin1Char('d') || lower == QLatin1Char('h')
            || lower == QLatin1Char('n') || lower == QLatin1Char('s') || lower == QLatin1Char('m')
            || lower == QLatin1Char('y')) {
            const qsizetype n = runLength(format, i);
            const bool afterColon = i > 0 && format[i - 1] == QLatin1Char(':');
            if (lower == QLatin1Char('a') || lower == QLatin1Char('y')) {
                if (n <= 3)
                    mask += QLatin1String("99");
                else if (n == 4)
                    mask += QLatin1String("9999");
            } else if (lower == QLatin1Char('d')) {
                if (!dayDone)
                    mask += QLatin1String("99");
                dayDone = true;
            } else if (lower == QLatin1Char('m')) {
                if (afterColon || !monthDone) {
                    mask += QLatin1String("99");
                    monthDone = true;
                }
            } else {
                mask += QLatin1String("99");
            }
            i += n;
            continue;
        }
        mask += c;
        ++i;
    }
    return mask + QLatin1String(";1;_");
}

bool rgIsDateTimeInvalid(const QString &Text, const QString &Format)
{
    // The date read is thrown away; what counts is whether the reader raises. Any std::exception
    // makes the text invalid, not just a conversion error.
    try {
        kdStrToDateTime(Text, Format);
        return false;
    } catch (const std::exception &) {
        return true;
    }
}

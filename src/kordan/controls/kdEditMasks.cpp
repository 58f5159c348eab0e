#include "kdEditMasks.h"

namespace {

bool isDatePartLetter(QChar ch)
{
    const QChar lower = ch.toLower();
    return lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y');
}

int runLength(const QString &s, int from)
{
    const QChar lower = s.at(from).toLower();
    int end = from;
    while (end < s.size() && s.at(end).toLower() == lower)
        ++end;
    return end - from;
}

struct DateMaskBody
{
    QString mask;
    QString padded;
    bool paddingNeeded = false;
};

DateMaskBody dateMaskBody(const QString &format)
{
    DateMaskBody b;
    for (int i = 0; i < format.size();) {
        const QChar ch = format.at(i);
        if (!isDatePartLetter(ch)) {
            b.mask += ch;
            b.padded += ch;
            ++i;
            continue;
        }
        const int length = runLength(format, i);
        const int places = length == 1 ? 2 : length;
        b.paddingNeeded = b.paddingNeeded || length == 1;
        b.mask += QString(places, QLatin1Char('9'));
        b.padded += QString(places, ch);
        i += length;
    }
    return b;
}

// Format with its first run of Letter (any case) replaced by Count copies of
// that run's first character.
QString resizeRun(const QString &format, QChar letter, int count)
{
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i).toLower() == letter)
            return format.left(i) + QString(count, format.at(i)) + format.mid(i + runLength(format, i));
    }
    return format;
}

} // namespace

TKDDefaultEditMask kdDefaultEditMask(TKDEditValueKind Kind, const TFormatSettings &Fs)
{
    TKDDefaultEditMask result;
    if (Kind == TKDEditValueKind::Time) {
        result.EditMask = kdTimeEditMask();
        return result;
    }
    if (Kind != TKDEditValueKind::Date && Kind != TKDEditValueKind::DateTime)
        return result;
    const DateMaskBody body = dateMaskBody(Fs.ShortDateFormat);
    result.EditMask = QLatin1Char('!') + body.mask
        + (Kind == TKDEditValueKind::Date ? QStringLiteral(";1;_") : QLatin1Char(' ') + kdTimeEditMask());
    if (body.paddingNeeded)
        result.PaddedDateFormat = body.padded;
    return result;
}

QString kdDefaultDisplayFormat(TKDEditValueKind Kind, const QString &CurrentDisplayFormat, const TFormatSettings &Fs)
{
    if (Kind != TKDEditValueKind::Date || !CurrentDisplayFormat.isEmpty())
        return CurrentDisplayFormat;
    const QString padded = kdDefaultEditMask(Kind, Fs).PaddedDateFormat;
    return !padded.isEmpty() && padded != Fs.ShortDateFormat ? padded : CurrentDisplayFormat;
}

QString kdDateFormatForMask(const QString &EditMask, const TFormatSettings &Fs)
{
    const bool fourYearPlaces = EditMask.contains(QLatin1String("9999")) || EditMask.contains(QLatin1String("0000"));
    return resizeRun(Fs.ShortDateFormat, QLatin1Char('y'), fourYearPlaces ? 4 : 2);
}

QString kdTimeFormatForMask(const QString &EditMask, const TFormatSettings &Fs)
{
    const int first = EditMask.indexOf(QLatin1Char('9'));
    if (first < 0)
        return Fs.ShortTimeFormat;
    return resizeRun(Fs.ShortTimeFormat, QLatin1Char('h'), runLength(EditMask, first) >= 2 ? 2 : 1);
}

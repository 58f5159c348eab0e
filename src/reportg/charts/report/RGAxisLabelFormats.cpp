#include "RGAxisLabelFormats.h"

#include "platform/rtl/FormatSettings.h"

#include <cmath>

namespace {

const QString defaultValuesFormat = QStringLiteral("#,##0.###");

// Both separators are swapped in one pass, so that settings which use "."
// for thousands and "," for decimals do not turn one into the other twice.
QString swapSeparators(const QString &format, QChar thousandFrom, QChar thousandTo, QChar decimalFrom,
                       QChar decimalTo)
{
    QString result = format;
    for (QChar &c : result) {
        if (c == thousandFrom)
            c = thousandTo;
        else if (c == decimalFrom)
            c = decimalTo;
    }
    return result;
}

struct SpanFormat
{
    // Spans below this many days take Format.
    double Below;
    const char *Format;
};

// Labels read finer as the span shrinks: seconds within a minute, hours
// within a day, the day with its hour within a few days, dates within a
// year, months beyond.
constexpr SpanFormat spanFormats[] = {
    {1.0 / 1440, "hh:nn:ss"},
    {1.0, "hh:nn"},
    {3.0, "dd/mm hh:nn"},
    {366.0, "dd/mm/yyyy"},
};

} // namespace

QString rgShownValuesFormat(const QString &stored, const TFormatSettings &fs)
{
    return swapSeparators(stored.isEmpty() ? defaultValuesFormat : stored, QLatin1Char(','), fs.ThousandSeparator,
                          QLatin1Char('.'), fs.DecimalSeparator);
}

QString rgStoredValuesFormat(const QString &shown, const TFormatSettings &fs)
{
    return swapSeparators(shown, fs.ThousandSeparator, QLatin1Char(','), fs.DecimalSeparator, QLatin1Char('.'));
}

QString rgDefaultDateTimeFormat(double span)
{
    const double days = std::abs(span);
    for (const SpanFormat &entry : spanFormats)
        if (days < entry.Below)
            return QString::fromLatin1(entry.Format);
    return QStringLiteral("mm/yyyy");
}

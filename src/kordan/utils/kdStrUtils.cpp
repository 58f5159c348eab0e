#include "kdStrUtils.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/EditMask.h"

#include <QStringList>

QString kdRemoveChar(const QString &S, QChar Ch)
{
    QString s = S;
    s.remove(Ch);
    return s;
}

int kdFormatDigits(const QString &Format, bool ThousandsAware, QChar DecimalSeparator, long double Value,
                   bool WantDecimals)
{
    const QString format = Format.trimmed();
    if (format.isEmpty() || format == QLatin1String("-"))
        return 0;
    const QStringList sections = format.split(QLatin1Char(';'));
    QString section;
    if (sections.size() == 1)
        section = sections.at(0);
    else if (sections.size() == 2)
        section = Value >= 0 ? sections.at(0) : sections.at(1);
    else
        section = Value > 0 ? sections.at(0) : (Value < 0 ? sections.at(1) : sections.at(2));
    const qsizetype minus = section.indexOf(QLatin1Char('-'));
    if (minus >= 0)
        section = section.mid(minus + 1);
    const qsizetype point = section.indexOf(DecimalSeparator);
    if (WantDecimals)
        return point < 0 ? 0 : static_cast<int>(section.size() - point - 1);
    int count = static_cast<int>(point < 0 ? section.size() : point);
    if (ThousandsAware && section.contains(QLatin1Char(',')))
        --count;
    return count;
}

namespace {

// The length of the first run of '9' in the mask, 0 when there is none.
int firstNineRun(const QString &mask)
{
    const int start = mask.indexOf(QLatin1Char('9'));
    if (start < 0)
        return 0;
    int end = start;
    while (end < mask.size() && mask.at(end) == QLatin1Char('9'))
        ++end;
    return end - start;
}

QString dateFormatForMask(const QString &mask, QString format)
{
    const bool fourDigitMask = mask.contains(QLatin1String("9999")) || mask.contains(QLatin1String("0000"));
    const bool fourDigitFormat = format.contains(QLatin1String("yyyy"), Qt::CaseInsensitive);
    if (fourDigitMask && !fourDigitFormat) {
        const int at = format.indexOf(QLatin1String("yy"), 0, Qt::CaseInsensitive);
        if (at >= 0)
            format.insert(at, format.mid(at, 2));
    } else if (!fourDigitMask && fourDigitFormat) {
        const int at = format.indexOf(QLatin1String("yyyy"), 0, Qt::CaseInsensitive);
        format.remove(at, 2);
    }
    return format;
}

QString timeFormatForMask(const QString &mask, QString format)
{
    const int run = firstNineRun(mask);
    for (const QLatin1String pair : {QLatin1String("hh"), QLatin1String("HH")}) {
        if (run == 1 && format.contains(pair)) {
            format.remove(format.indexOf(pair), 1);
            return format;
        }
    }
    if (run == 2 && !format.contains(QLatin1String("hh")) && !format.contains(QLatin1String("HH"))) {
        const int at = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
        if (at >= 0)
            format.insert(at, format.at(at));
    }
    return format;
}

} // namespace

void kdFormatVariant(const Variant &Value, TFieldType DataType, const QString &Mask, QString &Text,
                     int Precision, const QString &DisplayFormat)
{
    if (Value.isNull() || Value.isEmpty()) {
        Text.clear();
        return;
    }
    const TFormatSettings &fs = FormatSettings();
    switch (DataType) {
    case ftString:
        Text = FormatMaskText(Mask, Value.toString());
        return;
    case ftSmallint:
    case ftInteger: {
        const long double v = Value.toExtended();
        const long double low = DataType == ftSmallint ? -32768.0L : -2147483648.0L;
        const long double high = DataType == ftSmallint ? 32767.0L : 2147483647.0L;
        if (v < low || v > high)
            throw EOverflow(QStringLiteral("Débordement de virgule flottante"));
        Text = DisplayFormat.isEmpty() ? QString::number(Value.toInt64()) : FormatFloat(DisplayFormat, v);
        return;
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        if (!DisplayFormat.isEmpty())
            Text = FormatFloat(DisplayFormat, Value.toExtended());
        else if (DataType == ftCurrency)
            Text = FloatToStrF(Value.toExtended(), ffCurrency, Precision, fs.CurrencyDecimals);
        else
            Text = FloatToStrF(Value.toExtended(), ffGeneral, Precision, 0);
        return;
    case ftDate:
        Text = FormatDateTime(DisplayFormat.isEmpty() ? dateFormatForMask(Mask, fs.ShortDateFormat) : DisplayFormat,
                              Value.toDateTime());
        return;
    case ftTime:
        Text = FormatDateTime(DisplayFormat.isEmpty() ? timeFormatForMask(Mask, fs.ShortTimeFormat) : DisplayFormat,
                              Value.toDateTime());
        return;
    case ftDateTime:
        Text = FormatDateTime(DisplayFormat.isEmpty() ? QStringLiteral("c") : DisplayFormat, Value.toDateTime());
        return;
    default:
        return;
    }
}

bool kdOnlySeparatorsAndBlanks(const QString &S)
{
    for (QChar c : S)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

bool kdHasDigit(const QString &S)
{
    for (QChar c : S)
        if (c.isDigit())
            return true;
    return false;
}

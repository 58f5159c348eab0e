/*
 * Pads and rewrites field texts for export files. Fill does the padding for both alphanumeric and
 * numeric values; the number methods then swap the decimal separator named in the settings for the
 * export's own character.
 */
#include "RGExportTextFormat.h"

#include "platform/rtl/SysUtils.h"

QString RGExportTextFormat::Fill(const QString &text, int count, QChar fillChar, TAlignment alignment)
{
    if (count <= 0)
        return text;
    switch (alignment) {
    case taRightJustify:
        return QString(count, fillChar) + text;
    case taCenter:
        // The odd character goes after the text: a count of 5 puts 2 before and 3 after.
        return QString(count / 2, fillChar) + text + QString(count - count / 2, fillChar);
    case taLeftJustify:
        break;
    }
    return text + QString(count, fillChar);
}

QString RGExportTextFormat::FillAlphanumeric(const QString &text, int size, QChar fillChar, TAlignment alignment)
{
    // A text longer than size gives a negative count, which Fill answers with the text unchanged.
    return Fill(text, size - int(text.size()), fillChar, alignment);
}

int RGExportTextFormat::NumericWidth(const QString &displayFormat)
{
    if (displayFormat == QLatin1String("$"))
        return 13;
    // "0.00;-0.00" gives 4, the length before the first semicolon.
    const qsizetype end = displayFormat.indexOf(QLatin1Char(';'));
    return int(end < 0 ? displayFormat.size() : end);
}

QString RGExportTextFormat::NumericForText(const QString &text, const QString &displayFormat, QChar fillChar,
                                           QChar decimalChar, TAlignment alignment,
                                           const TFormatSettings &settings)
{
    const int width = NumericWidth(displayFormat);
    // Measured before the separators go: with a width of 10, "1,234.50" has 8 characters, becomes
    // "1234.50" and gets 2 fill characters, so 9 in all.
    const int formerLength = int(text.size());
    QString result = text;
    result.remove(settings.ThousandSeparator);
    if (formerLength < width)
        result = Fill(result, width - formerLength, fillChar, alignment);
    if (!decimalChar.isNull()) {
        const qsizetype point = result.indexOf(settings.DecimalSeparator);
        if (point >= 0)
            result[point] = decimalChar;
    }
    return result;
}

QString RGExportTextFormat::NumberForXML(long double value, QChar xmlDecimalChar, const TFormatSettings &settings)
{
    // The same settings format the number and locate its separator, so the search below matches
    // what was written.
    QString result = FloatToStr(value, settings);
    if (!xmlDecimalChar.isNull()) {
        const qsizetype point = result.indexOf(settings.DecimalSeparator);
        if (point >= 0)
            result[point] = xmlDecimalChar;
    }
    return result;
}

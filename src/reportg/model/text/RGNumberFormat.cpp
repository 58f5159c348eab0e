/*
 * Rounds, converts and formats the numbers of report fields. Formatting goes through one path: the
 * special formats "$" and "$$" are handled first; for others the picture is split into sections,
 * the section for the value's sign is scanned for its decimals, and the value is rounded to them
 * before FormatFloat writes it. Rounding first lets the field's round kind decide the last digit.
 * Quoted parts are stepped over both when splitting and when scanning, so a ";" or "0" inside them
 * has no effect.
 */
#include "RGNumberFormat.h"

#include "RGNumberToWords.h"

#include "kordan/utils/kdMathUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Where the quoted part that starts at i ends (its closing quote, or the
// end of the text when it is not closed).
qsizetype quoteEnd(QStringView text, qsizetype i)
{
    const qsizetype end = text.indexOf(text[i], i + 1);
    return end < 0 ? text.size() : end;
}

// The sections of a picture, cut at the ";" outside quoted parts; at most
// three are read.
struct Sections
{
    QStringView parts[3];
    int count = 0;
};

// The count is at least 1, even for an empty format, whose only section is empty.
Sections splitSections(QStringView format)
{
    Sections s;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size() && s.count < 2; ++i) {
        if (isQuote(format[i])) {
            // Lands on the closing quote, and the loop's own step then moves past it.
            i = quoteEnd(format, i);
        } else if (format[i] == QLatin1Char(';')) {
            s.parts[s.count++] = format.mid(start, i - start);
            start = i + 1;
        }
    }
    qsizetype end = format.size();
    if (s.count == 2) { // a fourth section is not read
        for (qsizetype i = start; i < format.size(); ++i) {
            if (isQuote(format[i]))
                i = quoteEnd(format, i);
            else if (format[i] == QLatin1Char(';')) {
                end = i;
                break;
            }
        }
    }
    s.parts[s.count++] = format.mid(start, end - start);
    return s;
}

struct SectionDecimals
{
    int decimals = 0;
    bool exponent = false;
};

// The "0" and "#" after the section's first decimal point, quoted parts
// skipped; whether the section has an exponent, as FormatFloat reads one.
SectionDecimals scanDecimals(QStringView section)
{
    SectionDecimals result;
    bool afterPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c))
            i = quoteEnd(section, i);
        else if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (afterPoint && (c == QLatin1Char('0') || c == QLatin1Char('#')))
            ++result.decimals;
        else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size()
                 && (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-')))
            result.exponent = true;
    }
    return result;
}

// Works on a local copy, so the shared settings keep their separator.
TFormatSettings withPoint()
{
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = QLatin1Char('.');
    return fs;
}

} // namespace

long double rgRound(TRGRoundKind RoundKind, int Digits, long double Value)
{
    return kdRound(int(RoundKind), Digits, Value);
}

// With a Rate of 6.5, 100 national becomes 100 / 6.5 = 15.3846, rounded to 15.38 euro; going back
// gives 15.38 * 6.5 = 99.97, so a round trip need not restore the amount.
long double rgConvertCurrency(TRGFieldCurrency Source, TRGFieldCurrency Target, TRGReportCurrency ReportCurrency,
                              long double Value, long double Rate)
{
    // Every kind is reduced to euro or not euro, so rgfcReportCurrency to rgfcNational is no
    // conversion when the report is in national currency.
    const bool reportIsEuro = ReportCurrency != rgrcNational;
    auto isEuro = [reportIsEuro](TRGFieldCurrency c) {
        switch (c) {
        case rgfcReportCurrency:
            return reportIsEuro;
        case rgfcAntiReportCurrency:
            return !reportIsEuro;
        case rgfcNational:
            return false;
        default:
            return true;
        }
    };
    const bool fromEuro = isEuro(Source);
    const bool toEuro = isEuro(Target);
    // Returns before Rate is looked at, so a zero rate does not matter here, and the value is not
    // rounded.
    if (fromEuro == toEuro)
        return Value;
    if (toEuro) {
        if (Rate == 0)
            throw EZeroDivide(QStringLiteral("Division par zéro"));
        return kdRound(0, 2, Value / Rate);
    }
    return kdRound(0, 2, Value * Rate);
}

QString rgFloatToStrPoint(long double Value)
{
    return FloatToStr(Value, withPoint());
}

long double rgStrToFloatPoint(const QString &S)
{
    return StrToFloat(S, withPoint());
}

// "F #,##0.00 net" gives "#,##0.00"; a format without a digit place gives an empty string.
QString rgTrimNumericFormat(const QString &Format)
{
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < Format.size(); ++i) {
        if (Format[i] == QLatin1Char('0') || Format[i] == QLatin1Char('#')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first < 0 ? QString() : Format.mid(first, last - first + 1);
}

// With "0.00;(0.0);" a value of -1.26 uses the second section and is rounded to 1 decimal, while 0
// finds the third section empty and uses the 2 decimals of the first.
QString rgFormatFloat(const QString &DisplayFormat, TRGRoundKind RoundKind, TRGReportCurrency Currency,
                      long double Value, const TFormatSettings &fs)
{
    if (DisplayFormat == QLatin1String("$")) {
        const long double rounded = rgRound(RoundKind, fs.CurrencyDecimals, Value);
        return FloatToStrF(rounded, ffCurrency, 18, fs.CurrencyDecimals, fs);
    }
    if (DisplayFormat == QLatin1String("$$"))
        return rgAmountInWords(Currency == rgrcEuro, Value, fs);

    const Sections sections = splitSections(DisplayFormat);
    int index = 0;
    if (Value < 0)
        index = 1;
    else if (Value == 0)
        index = 2;
    if (index >= sections.count || sections.parts[index].isEmpty())
        index = 0;
    const SectionDecimals scan = scanDecimals(sections.parts[index]);
    const long double rounded = scan.exponent ? Value : rgRound(RoundKind, scan.decimals, Value);
    // FormatFloat receives the whole format, not the section, and makes its own choice from the
    // rounded value.
    return FormatFloat(DisplayFormat, rounded, fs);
}

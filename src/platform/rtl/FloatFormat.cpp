// FloatToStr, FloatToStrF, FormatFloat and their Currency forms.
#include "DecimalDigits.h"
#include "SysUtils.h"

#include <cmath>
#include <functional>

namespace {

// Extended values carry 18 significant digits, Currency values 19.
constexpr int ExtendedPrecision = 18;
constexpr int CurrencyPrecision = 19;

using Rounder = std::function<DecimalDigits(int precision, int decimals)>;

QString specialValue(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

QString groupThousands(const QString &integerDigits, QChar separator)
{
    QString out;
    const int n = static_cast<int>(integerDigits.size());
    for (int i = 0; i < n; ++i) {
        out += integerDigits.at(i);
        const int power = n - 1 - i;
        if (power > 0 && power % 3 == 0)
            out += separator;
    }
    return out;
}

QString integerPart(const DecimalDigits &d)
{
    if (d.exponent <= 0)
        return QString();
    QString s = QString::fromLatin1(d.digits.substr(0, static_cast<size_t>(d.exponent)));
    return s.leftJustified(d.exponent, QLatin1Char('0'));
}

QString fractionPart(const DecimalDigits &d)
{
    if (d.exponent >= static_cast<int>(d.digits.size()))
        return QString();
    if (d.exponent >= 0)
        return QString::fromLatin1(d.digits.substr(static_cast<size_t>(d.exponent)));
    return QString(-d.exponent, QLatin1Char('0')) + QString::fromLatin1(d.digits);
}

QString exponentText(int exponent, bool alwaysSign, int minDigits)
{
    QString s;
    if (exponent < 0)
        s += QLatin1Char('-');
    else if (alwaysSign)
        s += QLatin1Char('+');
    return s + QString::number(std::abs(exponent)).rightJustified(minDigits, QLatin1Char('0'));
}

QString generalText(const DecimalDigits &d, int precision, int expDigits, const TFormatSettings &fs)
{
    if (d.isZero())
        return QStringLiteral("0");
    QString s = d.negative ? QStringLiteral("-") : QString();
    const QString all = QString::fromLatin1(d.digits);
    if (d.exponent > precision || d.exponent < -4) {
        s += all.at(0);
        if (all.size() > 1)
            s += fs.DecimalSeparator + all.mid(1);
        return s + QLatin1Char('E') + exponentText(d.exponent - 1, false, expDigits);
    }
    const QString ip = integerPart(d);
    s += ip.isEmpty() ? QStringLiteral("0") : ip;
    const QString fp = fractionPart(d);
    if (!fp.isEmpty())
        s += fs.DecimalSeparator + fp;
    return s;
}

QString exponentFormText(const DecimalDigits &d, int precision, int expDigits, const TFormatSettings &fs)
{
    const QString all = QString::fromLatin1(d.digits).leftJustified(precision, QLatin1Char('0'));
    QString s = (d.negative && !d.isZero()) ? QStringLiteral("-") : QString();
    s += all.at(0);
    if (precision > 1)
        s += fs.DecimalSeparator + all.mid(1, precision - 1);
    const int exponent = d.isZero() ? 0 : d.exponent - 1;
    return s + QLatin1Char('E') + exponentText(exponent, true, expDigits);
}

// Digits of a fixed form without sign: "1234,50" or "1 234,50".
QString fixedDigits(const DecimalDigits &d, int decimals, bool thousands, const TFormatSettings &fs)
{
    QString ip = integerPart(d);
    if (ip.isEmpty())
        ip = QStringLiteral("0");
    QString s = thousands ? groupThousands(ip, fs.ThousandSeparator) : ip;
    if (decimals > 0)
        s += fs.DecimalSeparator + fractionPart(d).leftJustified(decimals, QLatin1Char('0'));
    return s;
}

// The platform's currency placements: positive formats 0 to 3, negative 0 to 15.
QString currencyText(const QString &amount, bool negative, const TFormatSettings &fs)
{
    const QString &c = fs.CurrencyString;
    const QString a = amount;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 0: return c + a;
        case 1: return a + c;
        case 2: return c + QLatin1Char(' ') + a;
        default: return a + QLatin1Char(' ') + c;
        }
    }
    switch (fs.NegCurrFormat) {
    case 0: return QLatin1Char('(') + c + a + QLatin1Char(')');
    case 1: return QLatin1Char('-') + c + a;
    case 2: return c + QLatin1Char('-') + a;
    case 3: return c + a + QLatin1Char('-');
    case 4: return QLatin1Char('(') + a + c + QLatin1Char(')');
    case 5: return QLatin1Char('-') + a + c;
    case 6: return a + QLatin1Char('-') + c;
    case 7: return a + c + QLatin1Char('-');
    case 9: return QLatin1Char('-') + c + QLatin1Char(' ') + a;
    case 10: return a + QLatin1Char(' ') + c + QLatin1Char('-');
    case 11: return c + QLatin1Char(' ') + a + QLatin1Char('-');
    case 12: return c + QLatin1Char(' ') + QLatin1Char('-') + a;
    case 13: return a + QLatin1Char('-') + QLatin1Char(' ') + c;
    case 14: return QLatin1Char('(') + c + QLatin1Char(' ') + a + QLatin1Char(')');
    case 15: return QLatin1Char('(') + a + QLatin1Char(' ') + c + QLatin1Char(')');
    default: return QLatin1Char('-') + a + QLatin1Char(' ') + c;
    }
}

QString floatText(const Rounder &rounder, int maxPrecision, TFloatFormat format, int precision, int digits,
                  const TFormatSettings &fs)
{
    precision = std::clamp(precision, 1, maxPrecision);
    digits = std::clamp(digits, 0, 18);
    switch (format) {
    case ffExponent:
        return exponentFormText(rounder(precision, 9999), precision, std::min(digits, 4), fs);
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        const DecimalDigits d = rounder(precision, digits);
        if (d.exponent > precision)
            return generalText(rounder(precision, 9999), precision, 0, fs);
        const QString amount = fixedDigits(d, digits, format != ffFixed, fs);
        const bool negative = d.negative && !d.isZero();
        if (format == ffCurrency)
            return currencyText(amount, negative, fs);
        return negative ? QLatin1Char('-') + amount : amount;
    }
    case ffGeneral:
    default:
        return generalText(rounder(precision, 9999), precision, std::min(digits, 4), fs);
    }
}

// What a picture section asks for, found before any digit is placed.
struct SectionScan
{
    int digitCount = 0;    // "0" and "#" placeholders
    int decimalIndex = -1; // placeholders before the first "."
    int forcedIntegers = 0;
    int forcedDecimals = 0;
    bool thousands = false;
    bool scientific = false;
};

SectionScan scanSection(const QString &section)
{
    SectionScan scan;
    int firstZero = -1;
    int lastZero = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = static_cast<int>(section.indexOf(c, i + 1));
            i = end < 0 ? static_cast<int>(section.size()) : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (c == QLatin1Char('0')) {
                if (firstZero < 0)
                    firstZero = scan.digitCount;
                lastZero = scan.digitCount + 1;
            }
            ++scan.digitCount;
        } else if (c == QLatin1Char('.')) {
            if (scan.decimalIndex < 0)
                scan.decimalIndex = scan.digitCount;
        } else if (c == QLatin1Char(',')) {
            scan.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size()
                   && (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
            scan.scientific = true;
            i += 1;
            int zeros = 0;
            while (i + 1 < section.size() && section.at(i + 1) == QLatin1Char('0') && zeros < 4) {
                ++i;
                ++zeros;
            }
        }
    }
    if (scan.decimalIndex < 0)
        scan.decimalIndex = scan.digitCount;
    if (firstZero >= 0)
        scan.forcedIntegers = std::max(0, scan.decimalIndex - firstZero);
    if (lastZero >= 0)
        scan.forcedDecimals = std::max(0, lastZero - scan.decimalIndex);
    return scan;
}

QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Lays the rounded digits out on one section of the picture.
QString applySection(const QString &section, const SectionScan &scan, const DecimalDigits &d, bool minus,
                     const TFormatSettings &fs)
{
    QString intDigits;
    QString fracDigits;
    int exponent = 0;
    if (scan.scientific) {
        const QString all = QString::fromLatin1(d.digits);
        intDigits = all.left(scan.decimalIndex).leftJustified(scan.decimalIndex, QLatin1Char('0'));
        fracDigits = all.mid(scan.decimalIndex);
        exponent = d.isZero() ? 0 : d.exponent - scan.decimalIndex;
    } else {
        intDigits = integerPart(d);
        fracDigits = fractionPart(d);
        if (intDigits.size() < scan.forcedIntegers)
            intDigits = intDigits.rightJustified(scan.forcedIntegers, QLatin1Char('0'));
    }
    if (fracDigits.size() < scan.forcedDecimals)
        fracDigits = fracDigits.leftJustified(scan.forcedDecimals, QLatin1Char('0'));

    const bool group = scan.thousands && !scan.scientific;
    const int intCount = static_cast<int>(intDigits.size());
    QString out = minus ? QStringLiteral("-") : QString();
    bool integersDone = false;
    bool separatorDone = false;
    auto putIntegers = [&](int from, int to) {
        for (int i = std::max(from, 0); i < to && i < intCount; ++i) {
            out += intDigits.at(i);
            const int power = intCount - 1 - i;
            if (group && power > 0 && power % 3 == 0)
                out += fs.ThousandSeparator;
        }
    };

    int placeholder = 0;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = static_cast<int>(section.indexOf(c, i + 1));
            const int stop = end < 0 ? static_cast<int>(section.size()) : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const int k = placeholder++;
            if (k < scan.decimalIndex) {
                // The first integer placeholder takes every digit the picture has no room for.
                const int power = scan.decimalIndex - 1 - k;
                const int index = intCount - 1 - power;
                if (k == 0)
                    putIntegers(0, index + 1);
                else
                    putIntegers(index, index + 1);
                if (k == scan.decimalIndex - 1)
                    integersDone = true;
            } else {
                if (!integersDone) {
                    putIntegers(0, intCount);
                    integersDone = true;
                }
                const int j = k - scan.decimalIndex;
                if (j < fracDigits.size()) {
                    if (!separatorDone) {
                        out += fs.DecimalSeparator;
                        separatorDone = true;
                    }
                    out += fracDigits.at(j);
                }
            }
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // Placement only: the separators come with the digits.
        } else if (scan.scientific && (c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size()
                   && (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'))) {
            const bool alwaysSign = section.at(i + 1) == QLatin1Char('+');
            i += 1;
            int zeros = 0;
            while (i + 1 < section.size() && section.at(i + 1) == QLatin1Char('0') && zeros < 4) {
                ++i;
                ++zeros;
            }
            out += c + exponentText(exponent, alwaysSign, std::max(zeros, 1));
        } else {
            out += c;
        }
    }
    return out;
}

QString pictureText(const QString &format, bool negative, bool zero, const Rounder &rounder, int maxPrecision,
                    const std::function<QString()> &general, const TFormatSettings &fs)
{
    const QStringList sections = splitSections(format);
    if (sections.at(0).isEmpty())
        return general();
    const bool hasNegative = sections.size() > 1 && !sections.at(1).isEmpty();
    const bool hasZero = sections.size() > 2 && !sections.at(2).isEmpty();
    int index = 0;
    if (zero && hasZero)
        index = 2;
    else if (negative && !zero && hasNegative)
        index = 1;

    SectionScan scan = scanSection(sections.at(index));
    auto roundFor = [&](const SectionScan &s) {
        return s.scientific ? rounder(std::clamp(s.digitCount, 1, maxPrecision), 9999)
                            : rounder(maxPrecision, s.digitCount - s.decimalIndex);
    };
    DecimalDigits d = roundFor(scan);
    if (d.isZero() && !zero) {
        // A value that rounds to nothing is shown as zero, never as "-0,00".
        index = hasZero ? 2 : 0;
        scan = scanSection(sections.at(index));
        d = roundFor(scan);
        negative = false;
    }
    if (!scan.scientific && d.exponent > ExtendedPrecision)
        return general();
    return applySection(sections.at(index), scan, d, negative && index == 0 && !d.isZero(), fs);
}

} // namespace

QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return specialValue(value);
    const Rounder rounder = [value](int p, int dec) { return DecimalDigits::fromExtended(value, p, dec); };
    return floatText(rounder, ExtendedPrecision, format, precision, digits, fs);
}

QString CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings &fs)
{
    const Rounder rounder = [value](int p, int dec) { return DecimalDigits::fromCurrency(value, p, dec); };
    return floatText(rounder, CurrencyPrecision, format, CurrencyPrecision, digits, fs);
}

QString FloatToStr(long double value, const TFormatSettings &fs)
{
    return FloatToStrF(value, ffGeneral, 15, 0, fs);
}

QString CurrToStr(Currency value, const TFormatSettings &fs)
{
    return CurrToStrF(value, ffGeneral, 0, fs);
}

QString FormatFloat(const QString &format, long double value, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return specialValue(value);
    const Rounder rounder = [value](int p, int dec) { return DecimalDigits::fromExtended(value, p, dec); };
    return pictureText(format, value < 0, value == 0, rounder, ExtendedPrecision,
                       [&] { return FloatToStrF(value, ffGeneral, 15, 0, fs); }, fs);
}

QString FormatCurr(const QString &format, Currency value, const TFormatSettings &fs)
{
    const Rounder rounder = [value](int p, int dec) { return DecimalDigits::fromCurrency(value, p, dec); };
    return pictureText(format, value.raw() < 0, value.raw() == 0, rounder, CurrencyPrecision,
                       [&] { return CurrToStr(value, fs); }, fs);
}

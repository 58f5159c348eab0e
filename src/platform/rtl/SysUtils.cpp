#include "SysUtils.h"

#include "Exceptions.h"

#include <cmath>
#include <cstdio>

QString FloatToStr(long double value, const TFormatSettings &fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", value);
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), fs.DecimalSeparator);
    return s;
}

QString CurrToStr(Currency value, const TFormatSettings &fs)
{
    return FloatToStr(value.toExtended(), fs);
}

bool TryStrToFloat(const QString &text, long double &value, const TFormatSettings &fs)
{
    QString s = text.trimmed();
    if (s.isEmpty() || (s.contains(QLatin1Char('.')) && fs.DecimalSeparator != QLatin1Char('.')))
        return false;
    s.replace(fs.DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok)
        value = d;
    return ok;
}

long double StrToFloat(const QString &text, const TFormatSettings &fs)
{
    long double value = 0;
    if (!TryStrToFloat(text, value, fs))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(text));
    return value;
}

QString DateTimeToStr(TDateTime value, const TFormatSettings &fs)
{
    const QDateTime dt = DateTimeToQDateTime(value);
    QString s = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (TimeOf(value) != 0)
        s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("hh:mm:ss"));
    return s;
}

bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &fs)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    if (!dt.isValid())
        return false;
    value = QDateTimeToDateTime(dt);
    return true;
}

// Simple forms until the full conversion layer lands.
QString FormatFloat(const QString &format, long double value, const TFormatSettings &fs)
{
    return FloatToStr(value, fs);
}

QString FormatCurr(const QString &format, Currency value, const TFormatSettings &fs)
{
    return FormatFloat(format, value.toExtended(), fs);
}

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs)
{
    QString f = format;
    f.replace(QLatin1String("mm"), QLatin1String("MM")).replace(QLatin1String("nn"), QLatin1String("mm"));
    return DateTimeToQDateTime(value).toString(f);
}

QString Format(const QString &format, std::initializer_list<Variant> args, const TFormatSettings &fs)
{
    QString out;
    auto it = args.begin();
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar k = format.at(++i);
        if (k == QLatin1Char('%')) {
            out += k;
            continue;
        }
        if (it == args.end())
            throw EConvertError(QStringLiteral("Format '%1' incorrect ou incompatible avec l'argument").arg(format));
        out += it->toString();
        ++it;
    }
    return out;
}

int StrToInt(const QString &text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return v;
}

bool TryStrToInt(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

TDateTime StrToDate(const QString &text, const TFormatSettings &fs)
{
    return StrToDateTime(text, fs);
}

TDateTime StrToTime(const QString &text, const TFormatSettings &fs)
{
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm:ss"));
    if (!t.isValid())
        throw EConvertError(QStringLiteral("'%1' n'est pas une heure correcte").arg(text));
    return EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

TDateTime StrToDateTime(const QString &text, const TFormatSettings &fs)
{
    TDateTime v = 0;
    if (!TryStrToDateTime(text, v, fs))
        throw EConvertError(QStringLiteral("'%1' n'est pas une date et heure correcte").arg(text));
    return v;
}

QString AnsiUpperCase(const QString &text) { return text.toUpper(); }
QString AnsiLowerCase(const QString &text) { return text.toLower(); }
int AnsiCompareText(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive); }
int AnsiCompareStr(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive); }

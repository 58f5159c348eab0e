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

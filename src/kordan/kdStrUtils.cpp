/*
 * Removes a character from a string and counts the digit places of a number format, choosing the
 * format's section by the sign of the value.
 */
#include "kdStrUtils.h"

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
    // For "#,##0.00;-#,##0.0" and -5 the second section is used, cut to "#,##0.0". The point is at
    // 5, so the count is 5, or 4 when ThousandsAware takes off the comma; WantDecimals would have
    // given 1.
    int count = static_cast<int>(point < 0 ? section.size() : point);
    if (ThousandsAware && section.contains(QLatin1Char(',')))
        --count;
    return count;
}

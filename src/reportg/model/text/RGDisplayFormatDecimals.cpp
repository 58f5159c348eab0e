/*
 * Fits the digit places after the decimal point of a number format to a wanted count, section by
 * section. Each section is scanned once for its point and the places after it, then lengthened or
 * shortened at those indexes.
 */
#include "RGDisplayFormatDecimals.h"

#include <QList>
#include <QStringList>

namespace {

bool rgdfIsDigitPlace(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

} // namespace

// "#,##0.00" has its point at 5 and places at 6 and 7: 3 decimals give "#,##0.#00", 1 gives
// "#,##0.0" and 0 gives "#,##0". A negative count is taken as 0.
QString RGDisplayFormatDecimals::AdjustSection(const QString &section, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    int point = -1;
    QList<int> places; // digit places after the point
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (point < 0) {
            if (c == QLatin1Char('.'))
                point = i;
        } else if (rgdfIsDigitPlace(c)) {
            places.append(i);
        }
    }
    if (point < 0 || places.size() == decimals)
        return section;
    QString result = section;
    if (places.size() < decimals) {
        result.insert(point + 1, QString(decimals - int(places.size()), QLatin1Char('#')));
        return result;
    }
    // From the right, so that earlier indexes stay valid.
    for (int k = int(places.size()) - 1; k >= decimals; --k)
        result.remove(places.at(k), 1);
    // The point lies before the removed places, so its index still holds.
    if (decimals == 0)
        result.remove(point, 1);
    return result;
}

QString RGDisplayFormatDecimals::Adjust(const QString &format, int decimals)
{
    QStringList sections;
    for (const QString &section : format.split(QLatin1Char(';')))
        sections.append(AdjustSection(section.trimmed(), decimals));
    return sections.join(QLatin1Char(';'));
}

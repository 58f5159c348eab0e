/*
 * Writes the declaration's values in the order XML requires: version, encoding, standalone,
 * leaving out the empty ones.
 */
#include "XmlDeclaration.h"

QString XmlDeclaration::text() const
{
    QString result = QStringLiteral("version=\"%1\"").arg(version);
    if (!encoding.isEmpty())
        result += QStringLiteral(" encoding=\"%1\"").arg(encoding);
    if (!standalone.isEmpty())
        result += QStringLiteral(" standalone=\"%1\"").arg(standalone);
    return result;
}

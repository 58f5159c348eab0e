#include "XmlSaxElement.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <cstring>

namespace {

QString qualified(const char *prefix, const char *localName)
{
    const QString local = QString::fromUtf8(localName);
    return prefix ? QString::fromUtf8(prefix) + QLatin1Char(':') + local : local;
}

} // namespace

QString XmlSaxElement::localName() const
{
    return QString::fromUtf8(m_localName);
}

QString XmlSaxElement::qualifiedName() const
{
    return qualified(m_prefix, m_localName);
}

QString XmlSaxElement::attributeName(int index) const
{
    return qualified(m_attributes[5 * index + 1], m_attributes[5 * index]);
}

qsizetype XmlSaxElement::attributeValueBytes(int index) const
{
    return m_attributes[5 * index + 4] - m_attributes[5 * index + 3];
}

QString XmlSaxElement::attributeValue(int index) const
{
    QString text = QString::fromUtf8(m_attributes[5 * index + 3], attributeValueBytes(index));
    // Without entity substitution libxml2 hands "&" over as the reference
    // "&#38;", which its tree builder would read again; nothing else in a
    // value it passes is a reference (an entity of the document is refused).
    return text.contains(QLatin1Char('&')) ? text.replace(QStringLiteral("&#38;"), QStringLiteral("&")) : text;
}

QString XmlSaxElement::value(QStringView qualifiedName) const
{
    for (int i = 0; i < m_attributeCount; ++i) {
        const char *prefix = m_attributes[5 * i + 1];
        const char *local = m_attributes[5 * i];
        // A name without prefix is compared in place, without a copy.
        const bool same = prefix ? attributeName(i) == qualifiedName
                                 : QAnyStringView::equal(QUtf8StringView(local, qsizetype(std::strlen(local))),
                                                         qualifiedName);
        if (same)
            return attributeValue(i);
    }
    return QString();
}

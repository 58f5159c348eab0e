#pragma once
// A description sent to the host, parsed and written back as one line per
// tree: Name{attr=value,...}(children), attributes in document order, so
// that a test compares structure and order, not spacing.
#include "platform/rtl/CodePage.h"
#include "platform/xml/XmlDocument.h"

#include <QString>

namespace interoptest {

inline QString xmlTree(const XmlNode &node)
{
    QString text = node.name();
    QStringList attributes;
    for (const XmlAttribute &a : node.attributes())
        attributes << a.name + QLatin1Char('=') + a.value;
    if (!attributes.isEmpty())
        text += QLatin1Char('{') + attributes.join(QLatin1Char(',')) + QLatin1Char('}');
    QStringList children;
    for (const XmlNode &child : node.children())
        if (child.isElement())
            children << xmlTree(child);
    if (!children.isEmpty())
        text += QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
    return text;
}

// The text parsed as the host parses it: a text whose declaration names
// its code page in that code page, a text without one as Unicode.
inline QString xmlTree(const QString &xml)
{
    const bool declared = xml.startsWith(QLatin1String("<?xml"));
    return xmlTree(
        XmlDocument::fromBytes(declared ? CodePage::cp1252().encode(xml) : xml.toUtf8()).documentElement());
}

} // namespace interoptest

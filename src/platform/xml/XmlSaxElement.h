#pragma once
// An element as the SAX reader tells of it: its names, its line and, at its
// start, its attributes. It points into the parser: valid during the call
// only.
#include <QString>
#include <QStringView>

class XmlSaxElement
{
public:
    // localName, prefix: UTF-8, prefix null when there is none. attributes:
    // attributeCount groups of five pointers as libxml2 gives them (local
    // name, prefix, namespace, value start, value end).
    XmlSaxElement(const char *localName, const char *prefix, const char *const *attributes, int attributeCount,
                  int line)
        : m_localName(localName), m_prefix(prefix), m_attributes(attributes), m_attributeCount(attributeCount),
          m_line(line)
    {
    }

    // The name without its prefix.
    QString localName() const;
    // The name as written: "prefix:local", or the local name alone.
    QString qualifiedName() const;
    // 1-based line of the input where the tag ends.
    int line() const { return m_line; }

    int attributeCount() const { return m_attributeCount; }
    // As written, prefix included.
    QString attributeName(int index) const;
    QString attributeValue(int index) const;
    // Bytes of the value as the parser holds it (UTF-8, at least its length
    // in characters).
    qsizetype attributeValueBytes(int index) const;
    // The value of the attribute written qualifiedName (compared exactly),
    // empty when there is none.
    QString value(QStringView qualifiedName) const;

private:
    const char *m_localName;
    const char *m_prefix;
    const char *const *m_attributes;
    int m_attributeCount;
    int m_line;
};

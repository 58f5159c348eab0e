#pragma once
// What an XmlSaxReader tells as it reads. A handler may raise: the parse
// stops there and the reader keeps the exception's message.
#include <QString>

class XmlSaxHandler
{
public:
    virtual ~XmlSaxHandler() = default;
    // localName: the element's name without its prefix.
    virtual void startElement(const QString &localName) = 0;
    // Text of the current element, possibly in several pieces as the parser
    // delivers it (references and CDATA sections included).
    virtual void characters(const QString &text) = 0;
    virtual void endElement(const QString &localName) = 0;
};

#pragma once
// What an XmlSaxReader tells as it reads. A handler may raise: the parse
// stops there and the reader keeps the exception's message.
#include "XmlSaxElement.h"

#include <QString>

class XmlSaxHandler
{
public:
    virtual ~XmlSaxHandler() = default;
    // A document type declaration naming its root element; accepted unless
    // the handler raises (its entities are never substituted either way).
    virtual void documentType(const QString &rootName) { Q_UNUSED(rootName); }
    virtual void startElement(const XmlSaxElement &element) = 0;
    // Text of the current element, possibly in several pieces as the parser
    // delivers it (references and CDATA sections included).
    virtual void characters(const QString &text) = 0;
    // The element's names and line; it has no attributes here.
    virtual void endElement(const XmlSaxElement &element) = 0;
};

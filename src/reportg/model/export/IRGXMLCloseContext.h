#pragma once
// What the XML export asks of an exportable container or field control
// (iterations, conditions, detail fields, array controls) when it closes
// one: whether it is a container, whether it is exported, whether its own
// level is empty, and its full context path.
#include <QString>

class IRGXMLCloseContext
{
public:
    virtual ~IRGXMLCloseContext() = default;

    virtual bool IsXMLContainer() const = 0;
    virtual bool IsXMLExported() const = 0;
    virtual bool IsXMLContextEmpty() const = 0;
    // False when the object or one of its containers is not exported.
    virtual bool GetXMLContext(QString &context) const = 0;
};

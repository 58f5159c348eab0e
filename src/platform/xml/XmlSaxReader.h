#pragma once
// A streaming read of an outside XML text, with the same guards as
// XmlDocument's load (no network, nothing fetched, no entity substituted,
// libxml2's limits kept); a reference to an entity the document declares is
// refused, as the load never substitutes one. Events go to a handler;
// errors are returned, not raised, so that the caller decides what a
// malformed text means to it.
#include "XmlParseError.h"
#include "XmlSaxHandler.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct XmlSaxOutcome
{
    // Message of the exception a handler raised; the parse stopped there.
    QString handlerError;
    bool handlerFailed = false;
    // What libxml2 reported, in order; it stops at the first fatal one.
    QList<XmlParseError> parserErrors;

    bool succeeded() const { return !handlerFailed && parserErrors.isEmpty(); }
};

class XmlSaxReader
{
public:
    // The bytes are read in their declared encoding (UTF-8 without one).
    static XmlSaxOutcome parse(const QByteArray &xml, XmlSaxHandler &handler);
};

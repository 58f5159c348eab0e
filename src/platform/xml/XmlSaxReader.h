#pragma once
// A streaming read of an outside XML text, with the same guards as
// XmlDocument's load (no network, nothing fetched, no entity substituted,
// libxml2's limits kept); a reference to an entity the document declares is
// refused, as the load never substitutes one. Events go to a handler;
// errors are returned, not raised, so that the caller decides what a
// malformed text means to it. The limits given are counted as the parser
// reads (XmlSaxLimits).
#include "XmlParseError.h"
#include "XmlSaxHandler.h"
#include "XmlSaxLimits.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

struct XmlSaxOutcome
{
    // Message of the exception a handler raised; the parse stopped there.
    QString handlerError;
    bool handlerFailed = false;
    // Why the reader stopped the parse itself, in words naming the cause: a
    // limit passed (with the line), an encoding refused, the input
    // unreadable. Empty when it did not.
    QString refusal;
    // What libxml2 reported, in order; it stops at the first fatal one.
    QList<XmlParseError> parserErrors;

    bool succeeded() const { return !handlerFailed && refusal.isEmpty() && parserErrors.isEmpty(); }
};

class XmlSaxReader
{
public:
    // The bytes are read in their declared encoding (UTF-8 without one)
    // unless limits.utf8Only.
    static XmlSaxOutcome parse(const QByteArray &xml, XmlSaxHandler &handler, const XmlSaxLimits &limits = {});
    // The text from input's current position, read as the parser asks for
    // it: what lies past a refusal is never read.
    static XmlSaxOutcome parse(QIODevice &input, XmlSaxHandler &handler, const XmlSaxLimits &limits = {});
};

#pragma once
// What the files of this folder share over libxml2. Internal: the folder's
// public headers never include it, so that no libxml2 type leaks past it.
#include "XmlDeclaration.h"
#include "XmlParseError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>

namespace libxmlsupport {

// Options of every parse. Network off; entities are neither substituted
// (no NOENT) nor fetched, no DTD is loaded or used; libxml2's depth and size
// limits stay (no HUGE). Its reporting on stderr is off: errors are
// collected through the structured handler instead.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Initialises libxml2 once, installs an external entity loader that refuses
// every resource, so that no option or default can make a parse open a file
// or a socket, and has windows-1252 go through the program's code page.
void ensureSafeParser();

// Adds error to errors unless it is a warning or the stop a handler asked
// for; keeps the first hundred. A fatal one marks the document not well
// formed and ends the parse. document: the context parsing the document; an
// error raised while an entity's text is parsed in a context of its own
// takes the document's line, where the reference stands, not the line
// inside the entity.
void collect(QList<XmlParseError> &errors, const xmlError *error, xmlParserCtxtPtr document);

// While it lives, the errors libxml2 raises on this thread without a parser
// context (the input's encoding conversion, its reading) are collected with
// the others instead of going to stderr.
class ContextFreeErrors
{
public:
    ContextFreeErrors(QList<XmlParseError> &errors, xmlParserCtxtPtr document);
    ~ContextFreeErrors();
    ContextFreeErrors(const ContextFreeErrors &) = delete;
    ContextFreeErrors &operator=(const ContextFreeErrors &) = delete;

private:
    static void record(void *self, xmlErrorPtr error);
    QList<XmlParseError> &m_errors;
    xmlParserCtxtPtr m_document;
    xmlStructuredErrorFunc m_previous;
    void *m_previousContext;
};

// The text of an outside document, refused before libxml2 sees it when it is
// empty or larger than its int-sized buffers; the refusal is a parse error
// at line 1.
bool checkInputSize(const QByteArray &bytes, QList<XmlParseError> &errors);

inline const xmlChar *xml(const QByteArray &utf8)
{
    return reinterpret_cast<const xmlChar *>(utf8.constData());
}
inline QString text(const xmlChar *utf8)
{
    return utf8 ? QString::fromUtf8(reinterpret_cast<const char *>(utf8)) : QString();
}
// The declaration libxml2 keeps in the document's fields.
XmlDeclaration declarationOf(const xmlDoc *doc);

} // namespace libxmlsupport

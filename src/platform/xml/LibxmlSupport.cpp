#include "LibxmlSupport.h"

#include "Cp1252Encoding.h"

#include <libxml/parserInternals.h>

#include <limits>
#include <mutex>

namespace libxmlsupport {

namespace {

constexpr qsizetype maxErrors = 100;

xmlParserInputPtr refuseExternalResource(const char *, const char *, xmlParserCtxtPtr)
{
    return nullptr;
}

} // namespace

ContextFreeErrors::ContextFreeErrors(QList<XmlParseError> &errors, xmlParserCtxtPtr document)
    : m_errors(errors), m_document(document), m_previous(xmlStructuredError), m_previousContext(xmlStructuredErrorContext)
{
    xmlSetStructuredErrorFunc(this, &ContextFreeErrors::record);
}

ContextFreeErrors::~ContextFreeErrors()
{
    xmlSetStructuredErrorFunc(m_previousContext, m_previous);
}

void ContextFreeErrors::record(void *self, xmlErrorPtr error)
{
    auto *errors = static_cast<ContextFreeErrors *>(self);
    collect(errors->m_errors, error, errors->m_document);
}

void ensureSafeParser()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalResource);
        Cp1252Encoding::registerWithLibxml2();
    });
}

void collect(QList<XmlParseError> &errors, const xmlError *error, xmlParserCtxtPtr document)
{
    if (!error || error->level < XML_ERR_ERROR || error->code == XML_ERR_USER_STOP)
        return;
    int line = error->line;
    // libxml2 gives the column of an error raised while parsing as its
    // second number.
    int column = error->ctxt ? error->int2 : 0;
    if (document && document->input && error->ctxt != document) {
        line = document->input->line;
        column = 0;
    }
    if (errors.size() < maxErrors)
        errors.append({QString::fromUtf8(error->message ? error->message : "").trimmed(), line, column});
    // A fault inside an entity's text, or in the conversion of the input,
    // reaches the document's context late or not at all: marked here. And
    // past a fatal error libxml2 would read on only to report more (a text
    // repeating one fault gives as many errors as repetitions): its loops
    // end at the end-of-input state. Not xmlStopParser, which frees the
    // input under the parser when called from here.
    if (error->level == XML_ERR_FATAL && document) {
        document->wellFormed = 0;
        document->disableSAX = 1;
        document->instate = XML_PARSER_EOF;
    }
}

bool checkInputSize(const QByteArray &bytes, QList<XmlParseError> &errors)
{
    if (bytes.isEmpty()) {
        errors.append({QStringLiteral("Document is empty"), 1});
        return false;
    }
    if (bytes.size() > std::numeric_limits<int>::max()) {
        errors.append({QStringLiteral("Document too large"), 1});
        return false;
    }
    return true;
}

XmlDeclaration declarationOf(const xmlDoc *doc)
{
    XmlDeclaration declaration;
    if (doc->version)
        declaration.version = text(doc->version);
    declaration.encoding = text(doc->encoding);
    // libxml2: 1 "yes", 0 "no", -2 declared without it, -1 no declaration.
    if (doc->standalone == 1)
        declaration.standalone = QStringLiteral("yes");
    else if (doc->standalone == 0)
        declaration.standalone = QStringLiteral("no");
    return declaration;
}

} // namespace libxmlsupport

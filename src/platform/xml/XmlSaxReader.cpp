#include "XmlSaxReader.h"

#include "LibxmlSupport.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Exceptions.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <exception>

namespace {

struct ReadState
{
    XmlSaxHandler *handler = nullptr;
    xmlParserCtxtPtr ctxt = nullptr;
    XmlSaxOutcome outcome;
};

// libxml2's SAX2 handlers want the parser context as their user data (the
// inner context while an entity's text is checked, which shares _private).
ReadState &stateOf(void *userData)
{
    return *static_cast<ReadState *>(static_cast<xmlParserCtxtPtr>(userData)->_private);
}

// No exception may cross libxml2: a handler's is kept and the parse stopped.
template<typename Event>
void deliver(void *userData, Event &&event)
{
    ReadState &state = stateOf(userData);
    if (state.outcome.handlerFailed)
        return;
    try {
        event(*state.handler);
        return;
    } catch (const Exception &e) {
        state.outcome.handlerError = e.Message();
    } catch (const std::exception &e) {
        state.outcome.handlerError = QString::fromUtf8(e.what());
    } catch (...) {
        state.outcome.handlerError = QStringLiteral("Erreur inconnue pendant la lecture XML");
    }
    state.outcome.handlerFailed = true;
    // No more events. The parser reads on to the end of the text, which is
    // safe where stopping it from inside a callback is not always.
    state.ctxt->disableSAX = 1;
}

void onStartElement(void *userData, const xmlChar *localName, const xmlChar *, const xmlChar *, int,
                    const xmlChar **, int, int, const xmlChar **)
{
    deliver(userData, [&](XmlSaxHandler &h) { h.startElement(libxmlsupport::text(localName)); });
}

void onEndElement(void *userData, const xmlChar *localName, const xmlChar *, const xmlChar *)
{
    deliver(userData, [&](XmlSaxHandler &h) { h.endElement(libxmlsupport::text(localName)); });
}

void onCharacters(void *userData, const xmlChar *text, int length)
{
    deliver(userData, [&](XmlSaxHandler &h) {
        h.characters(QString::fromUtf8(reinterpret_cast<const char *>(text), length));
    });
}

void onError(void *userData, xmlErrorPtr error)
{
    ReadState &state = stateOf(userData);
    if (!state.outcome.handlerFailed)
        libxmlsupport::collect(state.outcome.parserErrors, error, state.ctxt);
}

} // namespace

XmlSaxOutcome XmlSaxReader::parse(const QByteArray &xml, XmlSaxHandler &handler)
{
    libxmlsupport::ensureSafeParser();
    ReadState state;
    state.handler = &handler;
    if (!libxmlsupport::checkInputSize(xml, state.outcome.parserErrors))
        return state.outcome;

    // libxml2's own SAX2 handlers for the rest of the document's prolog; the
    // events the caller asked for replace the tree building, and nothing
    // else is reported.
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = onStartElement;
    sax.endElementNs = onEndElement;
    sax.characters = onCharacters;
    sax.ignorableWhitespace = onCharacters;
    sax.cdataBlock = onCharacters;
    sax.startElement = nullptr;
    sax.endElement = nullptr;
    // Entities declared by the document are not kept, so none is
    // substituted: a reference to one is refused as undeclared. (libxml2
    // would otherwise replay an entity's text at every reference.)
    sax.entityDecl = nullptr;
    sax.reference = nullptr;
    sax.processingInstruction = nullptr;
    sax.comment = nullptr;
    sax.warning = nullptr;
    sax.error = nullptr;
    sax.fatalError = nullptr;
    sax.serror = onError;

    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(
        xmlCreateMemoryParserCtxt(xml.constData(), int(xml.size())), xmlFreeParserCtxt);
    if (!ctxt)
        throw EOutOfMemory(QStringLiteral("Mémoire insuffisante pour lire un document XML"));
    // The context's handler block is its own copy, freed with it.
    std::memcpy(ctxt->sax, &sax, sizeof sax);
    ctxt->_private = &state;
    state.ctxt = ctxt.get();
    xmlCtxtUseOptions(ctxt.get(), libxmlsupport::parseOptions);
    {
        const libxmlsupport::ContextFreeErrors contextFree(state.outcome.parserErrors, ctxt.get());
        xmlParseDocument(ctxt.get());
    }
    // The document libxml2's start handler made to hold the declarations.
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    return state.outcome;
}

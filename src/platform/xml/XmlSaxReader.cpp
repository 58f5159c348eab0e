#include "XmlSaxReader.h"

#include "LibxmlSupport.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Exceptions.h"

#include <QBuffer>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <exception>

namespace {

struct ReadState
{
    XmlSaxHandler *handler = nullptr;
    QIODevice *input = nullptr;
    XmlSaxLimits limits;
    xmlParserCtxtPtr ctxt = nullptr;
    XmlSaxOutcome outcome;
    bool stopped = false;
    qint64 bytesRead = 0;
    int depth = 0;
    // The parser's attribute table and namespace stack as they stood when
    // it last told of an element (see attributesPastLimit).
    int attributeRoom = 0;
    int namespacesSeen = 0;
};

// libxml2's SAX2 handlers want the parser context as their user data (the
// inner context while an entity's text is checked, which shares _private).
ReadState &stateOf(void *userData)
{
    return *static_cast<ReadState *>(static_cast<xmlParserCtxtPtr>(userData)->_private);
}

const char *chars(const xmlChar *text)
{
    return reinterpret_cast<const char *>(text);
}

// No more events and no more input. Not xmlStopParser, which frees the
// input under the parser when called from a callback: its loops end at the
// end-of-input state, as after a fatal error.
void stop(ReadState &state)
{
    state.stopped = true;
    state.ctxt->disableSAX = 1;
    state.ctxt->instate = XML_PARSER_EOF;
}

void refuse(ReadState &state, const QString &reason)
{
    if (state.stopped)
        return;
    state.outcome.refusal = reason;
    stop(state);
}

int currentLine(const ReadState &state)
{
    return state.ctxt->input ? state.ctxt->input->line : 0;
}

QString tooManyAttributes(const ReadState &state)
{
    return QStringLiteral("élément de plus de %1 attributs (ligne %2)").arg(state.limits.maxAttributes).arg(currentLine(state));
}

bool isUtf8Name(const xmlChar *name)
{
    return !xmlStrcasecmp(name, BAD_CAST "UTF-8") || !xmlStrcasecmp(name, BAD_CAST "UTF8");
}

// The encoding the parser reads the text in when it is not UTF-8: the name
// the declaration gave (kept even when libxml2 knows no such encoding), or
// the converter it chose from a byte-order mark or the first bytes. Empty
// for UTF-8.
QString otherEncoding(xmlParserCtxtPtr ctxt)
{
    QByteArray name;
    if (ctxt->input && ctxt->input->encoding && !isUtf8Name(ctxt->input->encoding))
        name = chars(ctxt->input->encoding);
    else if (ctxt->encoding && !isUtf8Name(ctxt->encoding))
        name = chars(ctxt->encoding);
    else if (ctxt->input && ctxt->input->buf && ctxt->input->buf->encoder)
        name = ctxt->input->buf->encoder->name;
    return QString::fromUtf8(name.left(40));
}

void checkEncoding(ReadState &state)
{
    if (!state.limits.utf8Only)
        return;
    const QString encoding = otherEncoding(state.ctxt);
    if (!encoding.isEmpty())
        refuse(state, QStringLiteral("encodage « %1 » non pris en charge (UTF-8 seulement)").arg(encoding));
}

// libxml2 gathers a tag's attributes (five pointers each) and namespace
// declarations before it tells of the element, and checks their names
// against each other, in a time that grows with their square: minutes for
// a tag with hundreds of thousands. Both grow as the tag is read: the
// namespace stack by one pair a declaration, the attribute table when it is
// full, never more than doubling. A table grown past the room the tags told
// so far needed and past four times the limit's holds more attributes than
// the limit.
bool attributesPastLimit(const ReadState &state)
{
    const int limit = state.limits.maxAttributes;
    if (limit <= 0 || !state.ctxt)
        return false;
    const int tableBound = qMax(5 * 4 * (limit + 10), state.attributeRoom);
    return state.ctxt->maxatts > tableBound || (state.ctxt->nsNr - state.namespacesSeen) / 2 > limit;
}

void noteElementTold(ReadState &state)
{
    state.attributeRoom = qMax(state.attributeRoom, state.ctxt->maxatts);
    state.namespacesSeen = state.ctxt->nsNr;
}

int readInput(void *context, char *buffer, int length)
{
    ReadState &state = *static_cast<ReadState *>(context);
    if (state.stopped)
        return 0;
    if (attributesPastLimit(state)) {
        refuse(state, tooManyAttributes(state));
        return 0;
    }
    qint64 wanted = length;
    if (state.limits.maxBytes > 0)
        wanted = qMin(wanted, state.limits.maxBytes + 1 - state.bytesRead);
    const qint64 got = state.input->read(buffer, wanted);
    if (got < 0) {
        if (state.ctxt)
            refuse(state, QStringLiteral("lecture impossible : %1").arg(state.input->errorString()));
        return -1;
    }
    state.bytesRead += got;
    if (state.limits.maxBytes > 0 && state.bytesRead > state.limits.maxBytes) {
        if (state.ctxt)
            refuse(state, QStringLiteral("document trop volumineux (plus de %1 octets)").arg(state.limits.maxBytes));
        return 0;
    }
    return int(got);
}

// No exception may cross libxml2: a handler's is kept and the parse stopped.
template<typename Event>
void deliver(ReadState &state, Event &&event)
{
    if (state.stopped)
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
    stop(state);
}

void onStartDocument(void *userData)
{
    // libxml2's own, which makes the document that holds the declarations.
    xmlSAX2StartDocument(userData);
    ReadState &state = stateOf(userData);
    checkEncoding(state);
    if (!state.stopped)
        noteElementTold(state);
}

void onInternalSubset(void *userData, const xmlChar *name, const xmlChar *externalId, const xmlChar *systemId)
{
    ReadState &state = stateOf(userData);
    deliver(state, [&](XmlSaxHandler &h) { h.documentType(libxmlsupport::text(name)); });
    if (!state.stopped)
        xmlSAX2InternalSubset(userData, name, externalId, systemId);
}

// A value's length in characters is at most its length in bytes: only a
// long one is decoded to be counted.
bool valueTooLong(const XmlSaxElement &element, int index, int limit)
{
    return element.attributeValueBytes(index) > limit && element.attributeValue(index).size() > limit;
}

void onStartElement(void *userData, const xmlChar *localName, const xmlChar *prefix, const xmlChar *, int namespaces,
                    const xmlChar **, int attributes, int, const xmlChar **values)
{
    ReadState &state = stateOf(userData);
    if (state.stopped)
        return;
    const XmlSaxLimits &limits = state.limits;
    ++state.depth;
    if (limits.maxDepth > 0 && state.depth > limits.maxDepth)
        return refuse(state, QStringLiteral("éléments imbriqués sur plus de %1 niveaux (ligne %2)")
                                 .arg(limits.maxDepth)
                                 .arg(currentLine(state)));
    if (limits.maxAttributes > 0 && attributes + namespaces > limits.maxAttributes)
        return refuse(state, tooManyAttributes(state));
    const XmlSaxElement element(chars(localName), chars(prefix), reinterpret_cast<const char *const *>(values),
                                attributes, currentLine(state));
    if (limits.maxValueLength > 0) {
        for (int i = 0; i < attributes; ++i) {
            if (valueTooLong(element, i, limits.maxValueLength))
                return refuse(state, QStringLiteral("valeur trop longue pour l'attribut %1").arg(element.attributeName(i)));
        }
    }
    noteElementTold(state);
    deliver(state, [&](XmlSaxHandler &h) { h.startElement(element); });
}

void onEndElement(void *userData, const xmlChar *localName, const xmlChar *prefix, const xmlChar *)
{
    ReadState &state = stateOf(userData);
    if (state.stopped)
        return;
    --state.depth;
    noteElementTold(state);
    const XmlSaxElement element(chars(localName), chars(prefix), nullptr, 0, currentLine(state));
    deliver(state, [&](XmlSaxHandler &h) { h.endElement(element); });
}

void onCharacters(void *userData, const xmlChar *text, int length)
{
    deliver(stateOf(userData), [&](XmlSaxHandler &h) {
        h.characters(QString::fromUtf8(reinterpret_cast<const char *>(text), length));
    });
}

// libxml2's reading of UTF-8 that is not: it reports it and reads on in
// Latin-1.
bool isUtf8DecodingError(const xmlError *error)
{
    return error && error->code == XML_ERR_INVALID_CHAR && error->message
        && std::strncmp(error->message, "Input is not proper UTF-8", 25) == 0;
}

void onError(void *userData, xmlErrorPtr error)
{
    ReadState &state = stateOf(userData);
    if (state.stopped)
        return;
    if (state.limits.utf8Only && isUtf8DecodingError(error))
        return refuse(state, QStringLiteral("texte UTF-8 incorrect (ligne %1)").arg(error->line));
    libxmlsupport::collect(state.outcome.parserErrors, error, state.ctxt);
}

} // namespace

XmlSaxOutcome XmlSaxReader::parse(const QByteArray &xml, XmlSaxHandler &handler, const XmlSaxLimits &limits)
{
    QBuffer input;
    input.setData(xml);
    input.open(QIODevice::ReadOnly);
    return parse(input, handler, limits);
}

XmlSaxOutcome XmlSaxReader::parse(QIODevice &input, XmlSaxHandler &handler, const XmlSaxLimits &limits)
{
    libxmlsupport::ensureSafeParser();
    ReadState state;
    state.handler = &handler;
    state.input = &input;
    state.limits = limits;

    // libxml2's own SAX2 handlers for the rest of the document's prolog; the
    // events the caller asked for replace the tree building, and nothing
    // else is reported.
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    xmlSAXVersion(&sax, 2);
    sax.startDocument = onStartDocument;
    sax.internalSubset = onInternalSubset;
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

    // The input is handed over as the parser asks for it, so that the
    // limits are counted as it reads.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(
        xmlCreateIOParserCtxt(nullptr, nullptr, readInput, nullptr, &state, XML_CHAR_ENCODING_NONE), xmlFreeParserCtxt);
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
    // A parse that failed before the declaration was read to its end (an
    // encoding libxml2 does not know, or cannot take) is refused by that
    // encoding's name too.
    if (!state.stopped)
        checkEncoding(state);
    // The document libxml2's start handler made to hold the declarations.
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    return state.outcome;
}

/*
 * Holds an XML document as a libxml2 tree, read from bytes or a file and written back to bytes,
 * text or a file. Reading goes through one parse that yields either a well-formed tree or an
 * exception with the first error's line. Edits check their content before touching the tree.
 * Writing goes through one streaming routine, which the declaration steers: its encoding picks the
 * output bytes, and toText uses the same encoding to decode them. The declaration lives in the
 * tree's fields, not as a node, so the child accessors add it in front.
 */
#include "XmlDocument.h"

#include "LibxmlSupport.h"
#include "XmlContentRules.h"
#include "XmlError.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateSaveFile.h"
#include "platform/rtl/WholeFile.h"

#include <QBuffer>
#include <QRegularExpression>

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <iconv.h>

#include <cerrno>

using libxmlsupport::xml;

// Sole owner of the libxml2 document: freeing it frees each node still linked in it. Copying is
// disabled because two owners would free it twice.
struct XmlDocument::Tree
{
    explicit Tree(xmlDocPtr document) : doc(document) {}
    ~Tree() { xmlFreeDoc(doc); }
    Tree(const Tree &) = delete;
    Tree &operator=(const Tree &) = delete;
    xmlDocPtr doc;
};

namespace {

std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> newEmptyDocument()
{
    libxmlsupport::ensureSafeParser();
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlNewDoc(BAD_CAST "1.0"), xmlFreeDoc);
    if (!doc)
        throw EOutOfMemory(QStringLiteral("Mémoire insuffisante pour un document XML"));
    return doc;
}

// Where one parse gathers its errors. It is reached through the parser context's _private, and
// document stays the outer context even when an entity is parsed in its own.
struct TreeErrors
{
    QList<XmlParseError> errors;
    xmlParserCtxtPtr document = nullptr;
};

void collectTreeError(void *userData, xmlErrorPtr error)
{
    // The tree builder's user data is its parser context (an entity's own
    // context shares the document's _private).
    auto *sink = static_cast<TreeErrors *>(static_cast<xmlParserCtxtPtr>(userData)->_private);
    // Passing the outer context lets collect see that an error came from an entity's context and
    // give the line of the reference instead.
    libxmlsupport::collect(sink->errors, error, sink->document);
}

// source: the file's name, empty for bytes given by the caller.
xmlDocPtr parseTree(const QByteArray &bytes, const QString &source)
{
    // Must come before the context is made, so that the entity loader and the windows-1252 handler
    // are in place when the input is read.
    libxmlsupport::ensureSafeParser();
    TreeErrors sink;
    xmlDocPtr doc = nullptr;
    // A refused size skips the parser altogether: doc stays null and the refusal, already in
    // sink.errors, becomes the exception below.
    if (libxmlsupport::checkInputSize(bytes, sink.errors)) {
        std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(
            xmlCreateMemoryParserCtxt(bytes.constData(), int(bytes.size())), xmlFreeParserCtxt);
        if (!ctxt)
            throw EOutOfMemory(QStringLiteral("Mémoire insuffisante pour lire un document XML"));
        // The sink must be complete before xmlParseDocument, as errors are reported while it runs.
        sink.document = ctxt.get();
        ctxt->_private = &sink;
        ctxt->sax->serror = collectTreeError;
        xmlCtxtUseOptions(ctxt.get(), libxmlsupport::parseOptions);
        // Declared after ctxt, so it is destroyed first: the previous handler is restored before
        // the context it refers to is freed.
        const libxmlsupport::ContextFreeErrors contextFree(sink.errors, ctxt.get());
        xmlParseDocument(ctxt.get());
        // The tree is taken out of the context and from here on belongs to this function, then to
        // the caller.
        doc = ctxt->myDoc;
        ctxt->myDoc = nullptr;
        // libxml2 can leave a partial tree after a fault. Only wellFormed decides: a collected
        // error that leaves it set does not refuse the document.
        if (doc && !ctxt->wellFormed) {
            xmlFreeDoc(doc);
            doc = nullptr;
        }
    }
    if (doc)
        return doc;
    // The first error is the one reported, since later ones often follow from it. With none
    // collected, the line is 0.
    const XmlParseError first = sink.errors.value(0, XmlParseError{QStringLiteral("Unknown error"), 0});
    if (source.isEmpty())
        throw EXMLDocError(QStringLiteral("Le document XML est mal formé, ligne %1 : %2").arg(first.line).arg(first.message),
                           first.line);
    throw EXMLDocError(QStringLiteral("Le fichier XML \"%1\" est mal formé, ligne %2 : %3")
                           .arg(source)
                           .arg(first.line)
                           .arg(first.message),
                       first.line);
}

// An empty name counts as UTF-8 because writeTo uses UTF-8 when no encoding is declared.
bool isUtf8(const QString &encoding)
{
    return encoding.isEmpty() || encoding.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0
        || encoding.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0;
}

// The two names registered with libxml2 for the program's code page; toText must decode with that
// page what libxml2 encoded through it.
bool isCp1252(const QString &encoding)
{
    return encoding.compare(QStringLiteral("windows-1252"), Qt::CaseInsensitive) == 0
        || encoding.compare(QStringLiteral("cp1252"), Qt::CaseInsensitive) == 0;
}

// Bytes in an encoding libxml2 wrote, as UTF-8, through the C library's
// converter (which knows every encoding libxml2 can write).
QByteArray toUtf8(const QByteArray &bytes, const QString &encoding)
{
    iconv_t converter = iconv_open("UTF-8", encoding.toLatin1().constData());
    if (converter == iconv_t(-1))
        throw EXMLDocError(QStringLiteral("Le texte en encodage \"%1\" ne peut être relu").arg(encoding));
    // Room for four output bytes per input byte plus 16, so 10 bytes get 56. The conversion is a
    // single iconv call with no regrowth: running out of room returns -1 and raises.
    QByteArray out(bytes.size() * 4 + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *next = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
    // Closed before the result is tested, so that the exception does not leak the converter.
    iconv_close(converter);
    if (result == size_t(-1))
        throw EXMLDocError(QStringLiteral("Le texte en encodage \"%1\" ne peut être relu").arg(encoding));
    out.truncate(next - out.data());
    return out;
}

} // namespace

XmlDocument::XmlDocument()
    : m_tree(std::make_unique<Tree>(newEmptyDocument().release()))
{
}

XmlDocument::XmlDocument(std::unique_ptr<Tree> tree) : m_tree(std::move(tree)) {}

// Defaulted here, where Tree is a complete type: destroying the pointer to it needs its
// destructor.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument &&) noexcept = default;
XmlDocument &XmlDocument::operator=(XmlDocument &&) noexcept = default;

// The empty source selects the error message without a file name.
XmlDocument XmlDocument::fromBytes(const QByteArray &xml)
{
    return XmlDocument(std::make_unique<Tree>(parseTree(xml, QString())));
}

XmlDocument XmlDocument::fromFile(const QString &fileName)
{
    return XmlDocument(std::make_unique<Tree>(parseTree(WholeFile::read(fileName), fileName)));
}

void XmlDocument::clear()
{
    // The new tree is made before the old one is released, so a failed allocation leaves the
    // document unchanged. Pointers to the old tree's nodes are invalid afterwards.
    m_tree = std::make_unique<Tree>(newEmptyDocument().release());
}

bool XmlDocument::hasDeclaration() const
{
    // xmlNewDoc sets -1, so a new document has no declaration until setDeclaration gives it one.
    return m_tree->doc->standalone != -1;
}

XmlDeclaration XmlDocument::declaration() const
{
    // Without a declaration the default values are returned, even if libxml2 noted an encoding on
    // the tree; such a document is therefore written as UTF-8.
    return hasDeclaration() ? libxmlsupport::declarationOf(m_tree->doc) : XmlDeclaration();
}

// Replaces the whole declaration. All three values are checked before any field changes, so a
// refusal leaves the previous declaration intact.
void XmlDocument::setDeclaration(const XmlDeclaration &declaration)
{
    static const QRegularExpression version(QStringLiteral("^1\\.[0-9]+$"));
    static const QRegularExpression encodingName(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
    if (!version.match(declaration.version).hasMatch())
        throw EXMLDocError(QStringLiteral("La version XML \"%1\" n'est pas valide").arg(declaration.version));
    if (!declaration.encoding.isEmpty() && !encodingName.match(declaration.encoding).hasMatch())
        throw EXMLDocError(QStringLiteral("Le nom d'encodage \"%1\" n'est pas valide").arg(declaration.encoding));
    // -2 means declared without standalone. As -1 is never set here, hasDeclaration is true after
    // each successful call.
    int standalone = -2;
    if (declaration.standalone == QLatin1String("yes"))
        standalone = 1;
    else if (declaration.standalone == QLatin1String("no"))
        standalone = 0;
    else if (!declaration.standalone.isEmpty())
        throw EXMLDocError(QStringLiteral("La valeur standalone \"%1\" n'est pas valide").arg(declaration.standalone));

    xmlDocPtr doc = m_tree->doc;
    // The tree owns these strings and xmlFreeDoc will free them, so the old ones are released and
    // the new ones are copies made with xmlStrdup. The temporary from toLatin1 lives just long
    // enough to be copied.
    xmlFree(const_cast<xmlChar *>(doc->version));
    doc->version = xmlStrdup(xml(declaration.version.toLatin1()));
    xmlFree(const_cast<xmlChar *>(doc->encoding));
    doc->encoding = declaration.encoding.isEmpty() ? nullptr : xmlStrdup(xml(declaration.encoding.toLatin1()));
    doc->standalone = standalone;
}

XmlNode XmlDocument::firstChild() const
{
    // The declaration is no libxml2 node, so the document itself is passed with a flag to stand
    // for it.
    if (hasDeclaration())
        return XmlNode(m_tree->doc, true);
    return m_tree->doc->children ? XmlNode(m_tree->doc->children) : XmlNode();
}

QList<XmlNode> XmlDocument::children() const
{
    QList<XmlNode> result;
    if (hasDeclaration())
        result.append(XmlNode(m_tree->doc, true));
    for (xmlNodePtr child = m_tree->doc->children; child; child = child->next)
        result.append(XmlNode(child));
    return result;
}

XmlNode XmlDocument::documentElement() const
{
    xmlNodePtr root = xmlDocGetRootElement(m_tree->doc);
    return root ? XmlNode(root) : XmlNode();
}

XmlNode XmlDocument::createDocumentElement(const QString &name)
{
    // Checked first because xmlDocSetRootElement would replace an existing root instead of
    // refusing.
    if (XmlNode root = documentElement(); !root.isNull())
        throw EXMLDocError(QStringLiteral("Le document a déjà un élément racine \"%1\"").arg(root.name()));
    XmlContentRules::requireName(name);
    const QByteArray utf8 = name.toUtf8();
    xmlNodePtr root = xmlNewDocNode(m_tree->doc, nullptr, xml(utf8), nullptr);
    // With no earlier root the element goes after the comments and instructions already present,
    // which stay in the prolog.
    xmlDocSetRootElement(m_tree->doc, root);
    return XmlNode(root);
}

XmlNode XmlDocument::appendProcessingInstruction(const QString &target, const QString &data)
{
    XmlContentRules::requireInstruction(target, data);
    const QByteArray utf8Target = target.toUtf8();
    const QByteArray utf8Data = data.toUtf8();
    xmlNodePtr instruction = xmlNewDocPI(m_tree->doc, xml(utf8Target), xml(utf8Data));
    // libxml2 lets a document stand as a parent node because xmlDoc begins with the same fields as
    // xmlNode. The instruction goes last: before the root if none exists yet, after it otherwise.
    return XmlNode(xmlAddChild(reinterpret_cast<xmlNodePtr>(m_tree->doc), instruction));
}

XmlNode XmlDocument::appendComment(const QString &text)
{
    XmlContentRules::requireCommentText(text);
    const QByteArray utf8 = text.toUtf8();
    xmlNodePtr comment = xmlNewDocComment(m_tree->doc, xml(utf8));
    return XmlNode(xmlAddChild(reinterpret_cast<xmlNodePtr>(m_tree->doc), comment));
}

bool XmlDocument::canWriteEncoding(const QString &name)
{
    static const QRegularExpression encodingName(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
    if (!encodingName.match(name).hasMatch())
        return false;
    // Registers windows-1252 first, so that the lookup finds the program's handler and not
    // iconv's.
    libxmlsupport::ensureSafeParser();
    xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name.toLatin1().constData());
    if (!handler)
        return false;
    // "HTML", for one, only writes: a document in it could not be read back.
    bool readable = handler->input != nullptr;
#ifdef LIBXML_ICONV_ENABLED
    // Handlers made from iconv leave input null and carry their decoder here, so both places must
    // be looked at.
    readable = readable || handler->iconv_in != nullptr;
#endif
    // Closing can free a handler that the lookup made through iconv, so readable is worked out
    // beforehand.
    xmlCharEncCloseFunc(handler);
    return readable;
}

void XmlDocument::checkWritable() const
{
    const XmlDeclaration declared = declaration();
    if (!declared.encoding.isEmpty() && !canWriteEncoding(declared.encoding))
        throw EXMLDocError(
            QStringLiteral("L'encodage \"%1\" n'est pas connu : le document XML ne peut être écrit").arg(declared.encoding));
}

// Returns false only when the device refuses bytes, leaving the caller to name the cause; a
// failure in libxml2 itself is thrown.
bool XmlDocument::writeTo(QIODevice &device, Layout layout) const
{
    const XmlDeclaration declared = declaration();
    // libxml2 writes the declaration when it names an encoding. Without one
    // it would write every non-ASCII character as a reference: the text goes
    // out as UTF-8 and the declaration, if any, is written here.
    const bool libraryWritesDeclaration = hasDeclaration() && !declared.encoding.isEmpty();
    int options = XML_SAVE_AS_XML;
    if (!libraryWritesDeclaration)
        options |= XML_SAVE_NO_DECL;
    if (layout == Layout::Indented)
        options |= XML_SAVE_FORMAT;
    const QByteArray encoding = declared.encoding.isEmpty() ? QByteArray("UTF-8") : declared.encoding.toLatin1();
    if (hasDeclaration() && !libraryWritesDeclaration) {
        // With version "1.0" and standalone "yes" this writes <?xml version="1.0"
        // standalone="yes"?> and a line end, ahead of libxml2's own output.
        const QByteArray prolog = "<?xml " + declared.text().toLatin1() + "?>\n";
        if (device.write(prolog) != prolog.size())
            return false;
    }
    // Streamed through libxml2's output buffer rather than made whole in
    // memory first.
    struct Output
    {
        QIODevice &device;
        bool refused = false;
    } output{device};
    const auto write = [](void *context, const char *buffer, int length) -> int {
        auto *out = static_cast<Output *>(context);
        if (out->device.write(buffer, length) == length)
            return length;
        // Remembered apart from the -1, which alone would not tell a device failure from a
        // conversion failure.
        out->refused = true;
        return -1;
    };
    // The null close callback leaves the device open, as it belongs to the caller.
    xmlSaveCtxtPtr save = xmlSaveToIO(write, nullptr, &output, encoding.constData(), options);
    if (!save)
        throw EXMLDocError(
            QStringLiteral("L'encodage \"%1\" n'est pas connu : le document XML ne peut être écrit").arg(declared.encoding));
    const long written = xmlSaveDoc(save, m_tree->doc);
    // Closing flushes what is still buffered, so the device may refuse bytes only at this point.
    // The results are judged after it for that reason.
    const int closed = xmlSaveClose(save);
    // Tested first, because a refusal by the device can make libxml2 report an error too.
    if (output.refused)
        return false;
    if (written < 0 || closed < 0)
        throw EXMLDocError(QStringLiteral("Le document XML n'a pu être écrit en %1").arg(QString::fromLatin1(encoding)));
    return true;
}

QByteArray XmlDocument::toBytes(Layout layout) const
{
    checkWritable();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeTo(buffer, layout))
        throw EOutOfMemory(QStringLiteral("Mémoire insuffisante pour écrire un document XML"));
    return bytes;
}

// Decodes the written bytes with the encoding they were written in. The text keeps the declaration
// as it stands, so it may still name windows-1252 although it is now a QString.
QString XmlDocument::toText(Layout layout) const
{
    const QByteArray bytes = toBytes(layout);
    const QString encoding = declaration().encoding;
    if (isUtf8(encoding))
        return QString::fromUtf8(bytes);
    if (isCp1252(encoding))
        return CodePage::cp1252().decode(bytes);
    return QString::fromUtf8(toUtf8(bytes, encoding));
}

void XmlDocument::saveToFile(const QString &fileName, Layout layout) const
{
    // Checked before the file is touched; a write that fails part-way is
    // never renamed over it: either way the file stays as it was.
    checkWritable();
    PrivateSaveFile file(fileName, PrivateSaveFile::LinkAtName::Refuse);
    const auto refused = [&fileName](const QString &reason) {
        return EFCreateError(QStringLiteral("Impossible de créer le fichier %1. %2").arg(fileName, reason));
    };
    if (!file.open())
        throw refused(file.errorString());
    // A write failure is described by the device, while opening and committing are described by
    // the file. If writeTo throws instead, commit is not reached either.
    if (!writeTo(file.device(), layout))
        throw refused(file.device().errorString());
    if (!file.commit())
        throw refused(file.errorString());
}

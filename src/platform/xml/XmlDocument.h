#pragma once
// An XML document on libxml2: loaded from an outside file or text, or built
// node by node, and written in its declared encoding.
//
// Loading treats its input as hostile: no network, no external entity or DTD
// fetched, no entity substituted, libxml2's limits on depth and sizes kept. A
// load that fails raises EXMLDocError with libxml2's message and the line,
// and gives no document.
//
// Writing: in the declaration's encoding, UTF-8 when it names none; a
// character the encoding lacks becomes a character reference. An encoding
// libxml2 cannot convert to (and back from) raises EXMLDocError naming it.
#include "XmlDeclaration.h"
#include "XmlNode.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QIODevice;

class XmlDocument
{
public:
    // Empty: no declaration, no node.
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument &&) noexcept;
    XmlDocument &operator=(XmlDocument &&) noexcept;
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    // The bytes are read in their declared encoding (UTF-8 without one).
    static XmlDocument fromBytes(const QByteArray &xml);
    // Raises EFOpenError when the file cannot be read.
    static XmlDocument fromFile(const QString &fileName);

    // Removes every node and the declaration.
    void clear();

    bool hasDeclaration() const;
    // The declaration, or the default one when the document has none.
    XmlDeclaration declaration() const;
    // Sets or replaces the declaration; EXMLDocError for a version, encoding
    // name or standalone value the declaration cannot hold (an encoding
    // libxml2 does not know is refused when saving).
    void setDeclaration(const XmlDeclaration &declaration);

    // The declaration when there is one, else the first node.
    XmlNode firstChild() const;
    // The declaration first when there is one, then the nodes in order.
    QList<XmlNode> children() const;
    // Null when there is none.
    XmlNode documentElement() const;
    // Appends the root element; EXMLDocError when there is one already.
    XmlNode createDocumentElement(const QString &name);
    // Appended after the nodes there are. The target "xml" (any case) is the
    // declaration's: use setDeclaration.
    XmlNode appendProcessingInstruction(const QString &target, const QString &data);
    XmlNode appendComment(const QString &text);

    enum class Layout {
        AsBuilt,
        // Elements on lines of their own, indented by level (elements that
        // hold text keep it on their line).
        Indented,
    };
    // The document in its declared encoding.
    QByteArray toBytes(Layout layout = Layout::AsBuilt) const;
    // The bytes of toBytes() read back as text: through the CP1252 code page
    // when the encoding is windows-1252, so that encoding the text to CP1252
    // gives those bytes back, else through the C library's converter.
    QString toText(Layout layout = Layout::AsBuilt) const;
    // Written beside the file and renamed over it once complete: a failure
    // leaves the file as it was. A symbolic link at the name is refused.
    // EFCreateError when the file cannot be written.
    void saveToFile(const QString &fileName, Layout layout = Layout::AsBuilt) const;

    // Whether libxml2 can write a document in the encoding named, and read
    // it back.
    static bool canWriteEncoding(const QString &name);

private:
    struct Tree;
    // EXMLDocError when the declared encoding cannot be written.
    void checkWritable() const;
    // The declaration, then the tree in the declared encoding, to device;
    // false when the device refused a write, EXMLDocError when libxml2
    // cannot convert.
    bool writeTo(QIODevice &device, Layout layout) const;
    explicit XmlDocument(std::unique_ptr<Tree> tree);
    std::unique_ptr<Tree> m_tree;
};

#pragma once
// A node of an XmlDocument: a handle, valid while its document lives and the
// node stays in it. Names are qualified names ("prefix:local"); element and
// attribute names are checked as XML names (a prefix is allowed) and a bad
// one raises EXMLDocError naming it, the tree unchanged. Text, attribute
// values, comments and instruction data are refused the same way when they
// hold a character XML 1.0 does not allow (a control character other than
// tab and line ends), since the document written could not be read back.
#include <QList>
#include <QString>

struct XmlAttribute
{
    QString name;
    QString value;
    bool operator==(const XmlAttribute &) const = default;
};

class XmlNode
{
public:
    enum class Kind {
        Null,
        // The "<?xml ...?>" declaration, reported as a document's first
        // child; its value is XmlDeclaration::text().
        Declaration,
        Element,
        Text, // CDATA sections included
        Comment,
        ProcessingInstruction,
        DocumentType,
        EntityReference,
        Other,
    };

    XmlNode() = default;
    bool isNull() const { return m_node == nullptr; }
    Kind kind() const;
    bool isElement() const { return kind() == Kind::Element; }

    // Element: its qualified name; instruction: its target; declaration:
    // "xml"; DOM's "#text" and "#comment" for the others.
    QString name() const;
    // An element's name without its prefix.
    QString localName() const;
    // Text, comment, instruction data, the declaration's text; an element's
    // text content (its descendants' text joined). Entity references are
    // left out of an element's or an attribute's text: entities are never
    // substituted.
    QString value() const;
    // On an element, replaces its content with one text node.
    void setValue(const QString &value);

    // The parent element; null for the root element and the document's
    // own children.
    XmlNode parent() const;
    QList<XmlNode> children() const;
    // The last child element named name (qualified name), searching from
    // the last child back; null when none.
    XmlNode lastChildElement(const QString &name) const;

    // Appends a child element to this element and returns it.
    XmlNode appendElement(const QString &name);
    // Appends a text node to this element and returns it.
    XmlNode appendText(const QString &text);

    // Attributes keep the order they were first set in; setting one again
    // changes its value in place. "xmlns" and "xmlns:p" are attributes too,
    // as in a DOM, and come first when the element is written.
    void setAttribute(const QString &name, const QString &value);
    bool hasAttribute(const QString &name) const;
    // Empty when absent.
    QString attribute(const QString &name) const;
    QList<XmlAttribute> attributes() const;

    bool operator==(const XmlNode &other) const = default;

private:
    friend class XmlDocument;
    // node: libxml2's node, or its document for the declaration.
    XmlNode(void *node, bool declaration = false) : m_node(node), m_declaration(declaration) {}
    void requireElement(const char *operation) const;

    void *m_node = nullptr;
    bool m_declaration = false;
};

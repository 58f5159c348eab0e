/*
 * Reads and edits the nodes of a libxml2 tree through small handles that own nothing, converting
 * between Qt strings and libxml2's UTF-8. The public methods first go through kind(), which tells
 * null and declaration handles apart before the pointer is used as a node. Editing methods check
 * the node's kind, the name and the characters first, so that a refusal there leaves the tree as
 * it was. Namespace declarations, which libxml2 keeps in a list apart from the attributes, are
 * presented as attributes named "xmlns" or "xmlns:p". A prefix declared in scope is stored as a
 * namespace link, and an undeclared one stays inside the stored name.
 */
#include "XmlNode.h"

#include "LibxmlSupport.h"
#include "XmlContentRules.h"
#include "XmlError.h"

#include <libxml/tree.h>

#include <cstring>

using libxmlsupport::text;
using libxmlsupport::xml;

namespace {

// Not for a declaration handle: its pointer is the xmlDoc, not an xmlNode, so callers rule that
// kind out first.
xmlNodePtr nodeOf(void *node)
{
    return static_cast<xmlNodePtr>(node);
}

QString qualifiedName(const xmlChar *name, const xmlNs *ns)
{
    if (ns && ns->prefix)
        return text(ns->prefix) + QLatin1Char(':') + text(name);
    return text(name);
}

QString namespaceDeclarationName(const xmlNs *ns)
{
    return ns->prefix ? QStringLiteral("xmlns:") + text(ns->prefix) : QStringLiteral("xmlns");
}

bool isNamespaceDeclaration(const QString &name)
{
    // The colon is part of the test, so that an ordinary attribute such as "xmlnsfoo" is not taken
    // for a declaration.
    return name == QLatin1String("xmlns") || name.startsWith(QLatin1String("xmlns:"));
}

// Looks at the declarations made on this element only; one inherited from an ancestor is not
// found.
xmlNsPtr findNamespaceDeclaration(xmlNodePtr element, const QString &name)
{
    for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next) {
        if (namespaceDeclarationName(ns) == name)
            return ns;
    }
    return nullptr;
}

// Whether the qualified name of name in ns is qualified (UTF-8), compared
// without making a string: this runs for every attribute set.
bool hasQualifiedName(const xmlChar *name, const xmlNs *ns, const QByteArray &qualified)
{
    const char *rest = qualified.constData();
    if (ns && ns->prefix) {
        const size_t prefixLength = std::strlen(reinterpret_cast<const char *>(ns->prefix));
        // The size test comes first, so that memcmp stays within the string. For "a:b" and prefix
        // "a", 3 > 1, the first byte matches and byte 1 is the colon; rest then points at "b".
        if (size_t(qualified.size()) <= prefixLength || std::memcmp(rest, ns->prefix, prefixLength) != 0
            || rest[prefixLength] != ':')
            return false;
        rest += prefixLength + 1;
    }
    return std::strcmp(rest, reinterpret_cast<const char *>(name)) == 0;
}

// Matches by prefix as written, not by namespace URI. An attribute stored whole as "p:x" with no
// namespace is found under "p:x" as well.
xmlAttrPtr findAttribute(xmlNodePtr element, const QByteArray &name)
{
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
        if (hasQualifiedName(attribute->name, attribute->ns, name))
            return attribute;
    }
    return nullptr;
}

// The namespace declared in scope for the prefix of name, and name's local
// part; null when name has no prefix or the prefix is not declared, the name
// then being kept whole.
xmlNsPtr namespaceInScope(xmlNodePtr element, const QString &name, QByteArray *local)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    // Refuses no colon or a leading one (colon <= 0), a trailing one, and a second one: ":a", "a:"
    // and "a:b:c" return null.
    if (colon <= 0 || colon == name.size() - 1 || name.indexOf(QLatin1Char(':'), colon + 1) >= 0)
        return nullptr;
    const QByteArray prefix = name.left(colon).toUtf8();
    // The search goes from element up through its ancestors. *local is written only on success, so
    // callers must test the result before using it.
    xmlNsPtr ns = xmlSearchNs(element->doc, element, xml(prefix));
    if (ns)
        *local = name.mid(colon + 1).toUtf8();
    return ns;
}

// The text of the nodes from first on and of their descendants, in document
// order. Entity references are left out: entities are never substituted,
// and a few references to a large one would make a huge text.
QString textBelow(xmlNodePtr first)
{
    // A null first gives an empty text. In <a>x<b>y</b>z</a>, started at "x", the walk enters b,
    // reads "y", climbs back to b since "y" has no sibling, then reads "z": "xyz".
    QString result;
    xmlNodePtr node = first;
    while (node) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
            result += text(node->content);
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        // Up until a next sibling, but never above the level of first.
        while (node && !node->next && node->parent != first->parent)
            node = node->parent;
        node = node ? node->next : nullptr;
    }
    return result;
}

} // namespace

XmlNode::Kind XmlNode::kind() const
{
    if (!m_node)
        return Kind::Null;
    // Must come before the switch, since a declaration handle points at the document and not at a
    // node.
    if (m_declaration)
        return Kind::Declaration;
    switch (nodeOf(m_node)->type) {
    case XML_ELEMENT_NODE:
        return Kind::Element;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        return Kind::Text;
    case XML_COMMENT_NODE:
        return Kind::Comment;
    case XML_PI_NODE:
        return Kind::ProcessingInstruction;
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE:
        return Kind::DocumentType;
    case XML_ENTITY_REF_NODE:
        return Kind::EntityReference;
    default:
        return Kind::Other;
    }
}

QString XmlNode::name() const
{
    switch (kind()) {
    case Kind::Null:
        return QString();
    case Kind::Declaration:
        return QStringLiteral("xml");
    case Kind::Element:
        return qualifiedName(nodeOf(m_node)->name, nodeOf(m_node)->ns);
    case Kind::Text:
        return nodeOf(m_node)->type == XML_CDATA_SECTION_NODE ? QStringLiteral("#cdata-section")
                                                               : QStringLiteral("#text");
    case Kind::Comment:
        return QStringLiteral("#comment");
    default:
        return text(nodeOf(m_node)->name);
    }
}

QString XmlNode::localName() const
{
    if (kind() != Kind::Element)
        return name();
    const xmlNodePtr node = nodeOf(m_node);
    if (node->ns)
        return text(node->name);
    // A prefix that was never declared stays part of the stored name.
    const QString whole = text(node->name);
    // Without a colon lastIndexOf gives -1, and mid(0) returns the whole name; "p:x" gives mid(2),
    // "x".
    return whole.mid(whole.lastIndexOf(QLatin1Char(':')) + 1);
}

QString XmlNode::value() const
{
    switch (kind()) {
    case Kind::Null:
    // A DTD is a different libxml2 structure with no content field, so it must not reach the
    // default case.
    case Kind::DocumentType:
        return QString();
    case Kind::Declaration:
        return libxmlsupport::declarationOf(static_cast<xmlDocPtr>(m_node)).text();
    case Kind::Element:
        return textBelow(nodeOf(m_node)->children);
    case Kind::EntityReference:
        return QString();
    default:
        return text(nodeOf(m_node)->content);
    }
}

void XmlNode::setValue(const QString &value)
{
    const Kind k = kind();
    if (k != Kind::Element && k != Kind::Text)
        throw EXMLDocError(QStringLiteral("Le noeud \"%1\" n'a pas de valeur modifiable").arg(name()));
    XmlContentRules::requireCharacters(value);
    const QByteArray utf8 = value.toUtf8();
    const xmlNodePtr node = nodeOf(m_node);
    if (k == Kind::Text) {
        // Kept as it stands: libxml2 takes a text node's content literally.
        xmlNodeSetContent(node, xml(utf8));
        return;
    }
    // Not xmlNodeSetContent on an element, which would read "&...;" in the
    // value as references.
    xmlNodeSetContent(node, nullptr);
    xmlAddChild(node, xmlNewDocText(node->doc, xml(utf8)));
}

XmlNode XmlNode::parent() const
{
    if (kind() == Kind::Null || kind() == Kind::Declaration)
        return {};
    const xmlNodePtr parent = nodeOf(m_node)->parent;
    // The root element's parent is the document node, which the type test turns into a null
    // handle.
    return parent && parent->type == XML_ELEMENT_NODE ? XmlNode(parent) : XmlNode();
}

QList<XmlNode> XmlNode::children() const
{
    QList<XmlNode> result;
    if (kind() != Kind::Element)
        return result;
    for (xmlNodePtr child = nodeOf(m_node)->children; child; child = child->next)
        result.append(XmlNode(child));
    return result;
}

XmlNode XmlNode::lastChildElement(const QString &name) const
{
    if (kind() != Kind::Element)
        return {};
    for (xmlNodePtr child = nodeOf(m_node)->last; child; child = child->prev) {
        if (child->type == XML_ELEMENT_NODE && qualifiedName(child->name, child->ns) == name)
            return XmlNode(child);
    }
    return {};
}

void XmlNode::requireElement(const char *operation) const
{
    if (kind() != Kind::Element)
        throw EXMLDocError(QStringLiteral("%1 : le noeud \"%2\" n'est pas un élément")
                               .arg(QString::fromLatin1(operation), name()));
}

XmlNode XmlNode::appendElement(const QString &name)
{
    requireElement("appendElement");
    XmlContentRules::requireName(name);
    const xmlNodePtr parent = nodeOf(m_node);
    QByteArray local;
    // Only declarations already in scope count. Appending "p:x" and then setting "xmlns:p" on the
    // new element leaves its name stored whole as "p:x", without a namespace link.
    xmlNsPtr ns = namespaceInScope(parent, name, &local);
    const QByteArray whole = name.toUtf8();
    const xmlNodePtr child = xmlNewDocNode(parent->doc, ns, xml(ns ? local : whole), nullptr);
    return XmlNode(xmlAddChild(parent, child));
}

XmlNode XmlNode::appendText(const QString &text)
{
    requireElement("appendText");
    XmlContentRules::requireCharacters(text);
    const xmlNodePtr parent = nodeOf(m_node);
    const QByteArray utf8 = text.toUtf8();
    // A text node next to another is merged into it by libxml2: the node
    // returned is the one that holds the text.
    return XmlNode(xmlAddChild(parent, xmlNewDocText(parent->doc, xml(utf8))));
}

void XmlNode::setAttribute(const QString &name, const QString &value)
{
    requireElement("setAttribute");
    XmlContentRules::requireName(name);
    XmlContentRules::requireCharacters(value);
    const xmlNodePtr element = nodeOf(m_node);
    const QByteArray utf8Value = value.toUtf8();
    if (isNamespaceDeclaration(name)) {
        if (xmlNsPtr ns = findNamespaceDeclaration(element, name)) {
            // The declaration is changed in place because nodes linked to it hold its address;
            // they all take the new URI.
            xmlFree(const_cast<xmlChar *>(ns->href));
            ns->href = xmlStrdup(xml(utf8Value));
            return;
        }
        // Skips the six characters of "xmlns:", so "xmlns:p" gives "p". Plain "xmlns" gives an
        // empty prefix too, hence the name test beside isEmpty(), which refuses only "xmlns:".
        const QByteArray prefix = name.mid(6).toUtf8();
        if (name != QLatin1String("xmlns") && prefix.isEmpty())
            throw EXMLDocError(QStringLiteral("Le nom \"%1\" n'est pas un nom XML valide").arg(name));
        if (!xmlNewNs(element, xml(utf8Value), name == QLatin1String("xmlns") ? nullptr : xml(prefix)))
            throw EXMLDocError(QStringLiteral("L'attribut \"%1\" ne peut déclarer cet espace de noms").arg(name));
        return;
    }
    const QByteArray whole = name.toUtf8();
    if (xmlAttrPtr existing = findAttribute(element, whole)) {
        // Changes the value where the attribute stands.
        xmlSetNsProp(element, existing->ns, existing->name, xml(utf8Value));
        return;
    }
    QByteArray local;
    if (xmlNsPtr ns = namespaceInScope(element, name, &local)) {
        xmlNewNsProp(element, ns, xml(local), xml(utf8Value));
        return;
    }
    // Reached by names without a prefix and by those whose prefix is not declared, which keep it
    // in the stored name.
    xmlNewProp(element, xml(whole), xml(utf8Value));
}

bool XmlNode::hasAttribute(const QString &name) const
{
    if (kind() != Kind::Element)
        return false;
    return findNamespaceDeclaration(nodeOf(m_node), name) || findAttribute(nodeOf(m_node), name.toUtf8());
}

QString XmlNode::attribute(const QString &name) const
{
    if (kind() != Kind::Element)
        return QString();
    if (const xmlNs *ns = findNamespaceDeclaration(nodeOf(m_node), name))
        return text(ns->href);
    // An attribute's value is a list of child nodes, joined here. An empty value and an absent
    // attribute both read as empty; hasAttribute() tells them apart.
    if (xmlAttrPtr attribute = findAttribute(nodeOf(m_node), name.toUtf8()))
        return textBelow(attribute->children);
    return QString();
}

QList<XmlAttribute> XmlNode::attributes() const
{
    QList<XmlAttribute> result;
    if (kind() != Kind::Element)
        return result;
    const xmlNodePtr element = nodeOf(m_node);
    // Declarations are listed first, so an "xmlns:p" set after ordinary attributes still precedes
    // them.
    for (const xmlNs *ns = element->nsDef; ns; ns = ns->next)
        result.append({namespaceDeclarationName(ns), text(ns->href)});
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next)
        result.append({qualifiedName(attribute->name, attribute->ns),
                       textBelow(attribute->children)});
    return result;
}

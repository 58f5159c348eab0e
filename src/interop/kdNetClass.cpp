/*
 * Builds an XML document in memory through element writers. A TNetRootClass creates the document
 * and its root element; AddItem then appends a child at once and keeps its writer, and SaveToXML
 * turns the whole tree into text.
 */
#include "kdNetClass.h"

QString NetBoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

TNetClass::~TNetClass() = default;

QString TNetClass::ReadValue(const QString &name) const
{
    return element().attribute(name);
}

void TNetClass::WriteValue(const QString &name, const QString &value)
{
    if (m_attributeMode)
        element().setAttribute(name, value);
    else
        element().appendElement(name).appendText(value);
}

TNetItemClass *TNetClass::AddItem(const QString &name)
{
    // The mode is copied here, so a later SetMode on this writer leaves items already made as they
    // were.
    m_items.push_back(std::make_unique<TNetItemClass>(element(), m_attributeMode, name));
    return m_items.back().get();
}

TNetItemClass *TNetClass::AddItemWithValue(const QString &name, const QString &value)
{
    TNetItemClass *item = AddItem(name);
    // element() is protected in TNetItemClass, so it is reached through the base class, where this
    // method has access.
    static_cast<TNetClass *>(item)->element().setValue(value);
    return item;
}

TNetItemClass::TNetItemClass(XmlNode parentNode, bool attributeMode, const QString &name)
    : TNetClass(attributeMode), m_node(parentNode.appendElement(name))
{
}

TNetRootClass::TNetRootClass(const QString &rootName, const QString &encoding)
    : TNetClass(false), m_encoding(encoding)
{
    XmlDeclaration declaration;
    declaration.version = QStringLiteral("1.0");
    declaration.encoding = encoding.isEmpty() ? QStringLiteral("UTF-8") : encoding;
    m_document.setDeclaration(declaration);
    m_document.createDocumentElement(rootName);
}

QString TNetRootClass::SaveToXML(XmlDocument::Layout layout) const
{
    return m_document.toText(layout);
}

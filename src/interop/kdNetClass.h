#pragma once
// A small XML writer over the platform's document: each writer stands for
// one element and writes values on it either as attributes or as child
// elements holding one text each. The tool-bar description writes
// attributes, the remotable objects elements.
//
// A writer owns the item writers it hands out (their elements stay in the
// document); a root writer owns its document too.
#include "platform/xml/XmlDocument.h"

#include <QString>

#include <memory>
#include <vector>

class TNetItemClass;

// A boolean as the writers write it: "true" or "false".
QString NetBoolText(bool value);

class TNetClass
{
public:
    virtual ~TNetClass();
    TNetClass(const TNetClass &) = delete;
    TNetClass &operator=(const TNetClass &) = delete;

    // The attribute name of this writer's element, empty when absent.
    QString ReadValue(const QString &name) const;
    // An attribute in attribute mode, else a child element name holding
    // value.
    void WriteValue(const QString &name, const QString &value);
    bool AttributeMode() const { return m_attributeMode; }
    void SetMode(bool attributeMode) { m_attributeMode = attributeMode; }

    // Appends a child element and answers its writer, in this writer's
    // mode; this writer keeps it.
    TNetItemClass *AddItem(const QString &name);
    // AddItem, then the new element's text set to value.
    TNetItemClass *AddItemWithValue(const QString &name, const QString &value);

protected:
    explicit TNetClass(bool attributeMode) : m_attributeMode(attributeMode) {}
    virtual XmlNode element() const = 0;

private:
    bool m_attributeMode;
    std::vector<std::unique_ptr<TNetItemClass>> m_items;
};

class TNetItemClass : public TNetClass
{
public:
    // Appends the element name to parentNode.
    TNetItemClass(XmlNode parentNode, bool attributeMode, const QString &name);

protected:
    XmlNode element() const override { return m_node; }

private:
    XmlNode m_node;
};

class TNetRootClass : public TNetClass
{
public:
    // A document of version "1.0" whose declaration names encoding ("UTF-8"
    // when empty), with the root element rootName; element mode.
    explicit TNetRootClass(const QString &rootName, const QString &encoding = QString());

    const QString &Encoding() const { return m_encoding; }
    // The document's text, declaration first.
    QString SaveToXML(XmlDocument::Layout layout = XmlDocument::Layout::AsBuilt) const;

protected:
    XmlNode element() const override { return m_document.documentElement(); }

private:
    QString m_encoding;
    XmlDocument m_document;
};

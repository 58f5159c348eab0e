#pragma once
// The streaming reader of remotable objects: it rebuilds the object graph a
// document written by TKdRemotable::ToXML describes, from the names alone.
// The root element and every array item name their class, looked up among
// the remotable classes under "KorInterop"; every other element names a
// published property of the object it sits in.
//
// Objects are made by their class's factory, then Initialize and Clear run.
// An object property's setter and TKdRemotable::AppendArrayElement take
// the object over; the caller owns the root. Text is read with "." as decimal
// separator, whatever the user's settings.
#include "kdRemotable.h"

#include "platform/xml/XmlSaxHandler.h"

#include <QString>

#include <memory>
#include <vector>

class TPropInfo;

// The reader's error: its message is the first failure's text.
RTL_DECLARE_EXCEPTION(ESaxException, Exception)

// A class name the registry does not hold: Code 2.
class ESerializeException : public Exception
{
public:
    ESerializeException(int code, const QString &message) : Exception(message), Code(code) {}
    RTL_EXCEPTION_NAMES(ESerializeException, Exception)
    int Code;
};

// One open element.
class TkdStackObject
{
public:
    TkdStackObject(const QString &name, TkdStackObject *parent, const TPropInfo *propInfo)
        : Name(name), Parent(parent), PropInfo(propInfo)
    {
    }
    virtual ~TkdStackObject() = default;

    // The element's local name.
    QString Name;
    // The stack object below this one when it was pushed; null for the root.
    TkdStackObject *Parent;
    // The published property this element fills; null for the root and for
    // array items.
    const TPropInfo *PropInfo;
};

// An element that stands for an object of class ClassName.
class TkdStackObjectClass : public TkdStackObject
{
public:
    TkdStackObjectClass(const QString &name, TkdStackObject *parent, const TPropInfo *propInfo,
                        const QString &className);

    QString ClassName;
    // Made on first use (ESerializeException for an unregistered class).
    TKdRemotable *Object();
    // The object, while nothing else took it over.
    std::unique_ptr<TKdRemotable> TakeObject() { return std::move(m_owned); }
    // Once the object went to its holder.
    void ReleaseObject() { (void)m_owned.release(); }
    // The text of a remotable scalar, gathered until its element ends.
    QString Text;

private:
    TKdRemotable *m_object = nullptr;
    std::unique_ptr<TKdRemotable> m_owned;
};

// An element that holds the text of a scalar property of Parent's object.
class TkdStackObjectProperty : public TkdStackObject
{
public:
    using TkdStackObject::TkdStackObject;

    // Gathered until the element ends: the parser may cut a text anywhere.
    QString Text;
    bool HasText = false;
};

// An element that holds the items of an array property of Parent's object.
class TkdStackObjectArray : public TkdStackObjectClass
{
public:
    TkdStackObjectArray(const QString &name, TkdStackObject *parent, const TPropInfo *propInfo,
                        const QString &elementClassName)
        : TkdStackObjectClass(name, parent, propInfo, QString()), ElementClassName(elementClassName)
    {
    }

    QString ElementClassName;
    // The items added so far (owned by the array's holder).
    std::vector<TObject *> Items;
};

class TkdSaxStack
{
public:
    TkdStackObject *Top() const { return m_objects.empty() ? nullptr : m_objects.back().get(); }
    TkdStackObject *Bottom() const { return m_objects.empty() ? nullptr : m_objects.front().get(); }
    void Push(std::unique_ptr<TkdStackObject> object) { m_objects.push_back(std::move(object)); }
    std::unique_ptr<TkdStackObject> Pop();

    // The object of the class element closed last.
    TKdRemotable *Result = nullptr;

private:
    std::vector<std::unique_ptr<TkdStackObject>> m_objects;
};

class TkdSaxReader : public XmlSaxHandler
{
public:
    void startElement(const XmlSaxElement &element) override;
    void characters(const QString &text) override;
    void endElement(const XmlSaxElement &element) override;

    // The root object once its element closed; the caller owns it.
    std::unique_ptr<TKdRemotable> TakeResult();

private:
    void pushClassUnder(TkdStackObject *top, std::unique_ptr<TkdStackObjectClass> object);
    void applyText(const TkdStackObjectProperty &property);

    TkdSaxStack m_stack;
    std::unique_ptr<TKdRemotable> m_root;
};

// The object the document describes; null when it holds no class element.
// ESaxException with the first failure's text, or with the parser's message
// for a document it rejects; nothing read is kept then.
std::unique_ptr<TKdRemotable> ParseXmlToObject(const QString &xml);

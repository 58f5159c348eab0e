#pragma once
// The common base of the report's expression parsers: a text owned by a
// report component, set through one virtual setter.
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

#include <QString>

class TComponent;
class IRGFieldReferenceList;
class IRGParserOwner;

class TRGCustomParser : public TPersistent
{
    DECLARE_CLASS(TRGCustomParser, TPersistent)
public:
    static void PublishProperties(TPropertyPublisher<TRGCustomParser> &p);

    // owner: the field, control or report that holds the parser (not owned).
    TRGCustomParser(TComponent *owner, bool linkFields);
    ~TRGCustomParser() override;

    const QString &Expression() const { return m_expression; }
    virtual void SetExpression(const QString &value) = 0;
    // Appends to fields the fields the parser refers to; null fields raise
    // the platform's general exception.
    virtual void FillRGRefCustomFields(IRGFieldReferenceList *fields) = 0;
    // Makes every reference to the field oldName refer to newName.
    virtual void ReplaceIdentifier(const QString &oldName, const QString &newName) = 0;

    TComponent *Owner() const { return m_owner; }
    bool LinkFields() const { return m_linkFields; }

protected:
    // The owner's side of the parser, null when the owner offers none.
    IRGParserOwner *ParserOwner() const;
    bool IsOwnerLoading() const;
    void StoreExpression(const QString &value) { m_expression = value; }

private:
    TComponent *m_owner;
    mutable IRGParserOwner *m_parserOwner = nullptr;
    bool m_linkFields;
    QString m_expression;
};

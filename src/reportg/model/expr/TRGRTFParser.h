#pragma once
// The parser of a text field's text: it records the names of the tags
// ("<|", a name, "|>") that the text holds. Made for one text: the field
// creates one, sets its text, collects the references and frees it.
#include "TRGCustomParser.h"

#include <QStringList>

class TRGRTFParser : public TRGCustomParser
{
    DECLARE_CLASS(TRGRTFParser, TRGCustomParser)
public:
    explicit TRGRTFParser(TComponent *owner, bool linkFields = true);

    // Stores the text and adds the names of its tags to TagNames.
    void SetExpression(const QString &value) override;
    // One entry per non-empty recorded name: the field it names, or no field
    // when none does (or while the owner is loading).
    void FillRGRefCustomFields(IRGFieldReferenceList *fields) override;
    // Rewrites the tags of oldName, in any case, as tags of newName; the
    // recorded names stay.
    void ReplaceIdentifier(const QString &oldName, const QString &newName) override;

    const QStringList &TagNames() const { return m_tagNames; }

private:
    QStringList m_tagNames;
};

#pragma once
// A field whose text or expressions name other fields of the form: the text,
// calculated and total fields. What the three share as parser owners is
// written here once: the field is the component that owns the parsers, its
// loading is theirs, and the expressions it owns are resolved once the
// stream is read and forget a field that goes away.
//
// The class reference of each of the three names TRGCustomField as its
// parent (this class declares none), so streams and class names see the
// same tree as before.
#include "TRGCustomField.h"
#include "TRGParserOwnerBase.h"

#include <vector>

class TRGParser;

class TRGParserOwnerField : public TRGCustomField, public TRGParserOwnerBase
{
public:
    bool IsLoading() const override { return TRGCustomField::IsLoading(); }

protected:
    explicit TRGParserOwnerField(TComponent *owner) : TRGCustomField(owner) {}

    // The expressions the field owns, in the order they are resolved; none
    // for a text field.
    virtual std::vector<TRGParser *> ownedParsers() const { return {}; }

    // Then each owned expression resolves its field names.
    void Loaded() override;
    // Then, for another component going away, each owned expression drops it.
    void Notification(TComponent *component, TOperation operation) override;
    const TComponent *parserOwnerComponent() const override { return this; }
};

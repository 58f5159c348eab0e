#pragma once
// A field holding a fixed text, possibly rich text, in which placeholders
// "<|" name "|>" stand for the values of other fields; a field control
// resolves them when it prints the text. Each change of the text counts the
// fields it names and refuses a chain of references leading back to it.
#include "TRGParserOwnerField.h"

#include <memory>

class TRGTextField : public TRGParserOwnerField
{
    DECLARE_CLASS(TRGTextField, TRGCustomField)
public:
    // Text, RichTextFormat (read-only, never stored).
    static void PublishProperties(TPropertyPublisher<TRGTextField> &p);

    // Alphanumeric from construction on.
    explicit TRGTextField(TComponent *owner);
    ~TRGTextField() override;

    bool IsTextField() const override { return true; }

    QString Text() const { return GetText(); }
    // Stores the text, then (unless loading) counts the fields its
    // placeholders name. A cycle raises ERGCircularReferenceError; the text
    // stays set and no field is counted.
    void SetText(const QString &S) override;
    // The text holds "{\rtf1\".
    bool RichTextFormat() const;

    // Rebuilds the counted list of the fields the placeholders name and
    // checks it for circular references; any failure empties it and passes on.
    void UpdateReferences();
    // The counted fields of the last UpdateReferences (one per resolved
    // placeholder).
    const TRGRefCustomFields *PlaceholderFields() const { return m_placeholderFields.get(); }

    // The number of placeholder pairs, resolved or not.
    int CountReferences() override;
    // Rewrites "<|Old|>" (any case) as "<|New|>" and sets the text again.
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    // The fields the placeholders name, found on the report form; a name
    // twice gives two items. Uncounted, owned by the field.
    TRGRefCustomFields *GetReferencedFields() override;

    void AssignPublishedProperties(const TRGComponent *source) override;
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;

protected:
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    std::unique_ptr<TRGRefCustomFields> m_placeholderFields;
};

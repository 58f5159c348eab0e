#pragma once
// The fields whose values the application supplies while a report is
// generated (unique, iterate, detail and array fields): named by the name
// the application knows them by, described by the design interface, and
// optionally handing another field's value back to the application.
#include "TRGCustomField.h"
#include "TRGFieldReference.h"

class TReader;
class TWriter;

class TRGApplicationField : public TRGCustomField
{
    DECLARE_CLASS(TRGApplicationField, TRGCustomField)
public:
    // Size; the entries "Edit" and "AllowRichText" (written when true) and
    // "RichTextKind" (written when not 0).
    static void PublishProperties(TPropertyPublisher<TRGApplicationField> &p);

    // Unless the component is loading: FieldKind by class (4 unique,
    // 5 iterate, 6 detail, 7 any other) and RichTextKind 0.
    explicit TRGApplicationField(TComponent *owner);
    ~TRGApplicationField() override;

    const TRGApplicationField *AsApplicationField() const override { return this; }
    TRGApplicationField *AsApplicationField() override { return this; }

    bool AllowRichText() const { return m_allowRichText; }
    void SetAllowRichText(bool value) { m_allowRichText = value; }
    // The user may edit the value in the preview.
    bool Edit() const { return m_edit; }
    void SetEdit(bool value) { m_edit = value; }
    // 0 rich edit, 1 word processing.
    std::uint8_t RichTextKind() const { return m_richTextKind; }
    void SetRichTextKind(std::uint8_t value) { m_richTextKind = value; }

    // Counted; the field whose value goes back to the application as this
    // one's. Cleared when that field goes.
    TRGCustomField *ReturnValueFromCustomField() const { return m_returnValueFrom.Field(); }
    virtual void SetReturnValueFromCustomField(TRGCustomField *Field);

    // Written by the generation interface when it installs a value.
    const QString &PreviousDisplayFormat() const { return m_previousDisplayFormat; }
    void SetPreviousDisplayFormat(const QString &value) { m_previousDisplayFormat = value; }
    // Set once the application answered another display format; never
    // cleared afterwards.
    bool DisplayFormatFromHost() const { return m_displayFormatFromHost; }
    void SetDisplayFormatFromHost() { m_displayFormatFromHost = true; }
    // The host's answer that the user may edit this value in the preview,
    // kept from one answer to the next.
    bool EditAllowed() const { return m_editAllowed; }
    void SetEditAllowed(bool value) { m_editAllowed = value; }

    // While loading, stored. Otherwise only a new name, with RefCount 0 and
    // a design interface: empty clears the description; another name is
    // taken with its description when the design interface knows a field of
    // this kind by it, else nothing changes.
    void SetApplicationName(const QString &Name) override;
    QString GetReferenceName() const override { return ApplicationName(); }
    void GetInterfaceField(TRGInterfaceField &Field) const override;

    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    void AssignPublishedProperties(const TRGComponent *source) override;
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;

protected:
    // The description found for Name: the kinds take what concerns them.
    virtual void ApplyInterfaceField(const TRGInterfaceField &field, const TRGInterfaceIteration &iteration);
    // An empty name: the kinds clear what concerns them.
    virtual void ClearInterfaceDescription();
    // Asks the design interface for Name; the iterate field also looks in
    // every iteration of the form.
    virtual bool LookUpInterfaceField(const QString &Name, TRGInterfaceField &field, TRGInterfaceIteration &iteration);

private:
    void readEdit(TReader &reader);
    void writeEdit(TWriter &writer) const;
    void readAllowRichText(TReader &reader);
    void writeAllowRichText(TWriter &writer) const;
    void readRichTextKind(TReader &reader);
    void writeRichTextKind(TWriter &writer) const;

    bool m_allowRichText = false;
    bool m_edit = false;
    std::uint8_t m_richTextKind = 0;
    TRGFieldReference m_returnValueFrom;
    QString m_previousDisplayFormat;
    bool m_displayFormatFromHost = false;
    bool m_editAllowed = false;
};

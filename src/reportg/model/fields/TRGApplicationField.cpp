/*
 * Ties a report field to the name and description known to the design interface, and links it to a
 * field whose value it returns. Outside loading, a new name goes through SetApplicationName to the
 * lookup; a match of the same kind is handed to ApplyInterfaceField, while an empty name leads to
 * ClearInterfaceDescription. The return link has two ends, a counted hold here and a back pointer
 * in the other field, which SetReturnValueFromCustomField sets together. Counting, replacing and
 * listing references all work from that one link.
 */
#include "TRGApplicationField.h"

#include "TRGRefCustomFields.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/IRGInterfaceLookup.h"
#include "reportg/model/base/RGOfClass.h"

void TRGApplicationField::PublishProperties(TPropertyPublisher<TRGApplicationField> &p)
{
    p.integer("Size", &TRGApplicationField::Size, &TRGApplicationField::SetSize).byDefault(0);
    p.entry("Edit", &TRGApplicationField::readEdit, &TRGApplicationField::writeEdit, &TRGApplicationField::Edit);
    p.entry("AllowRichText", &TRGApplicationField::readAllowRichText, &TRGApplicationField::writeAllowRichText,
            &TRGApplicationField::AllowRichText);
    p.entry("RichTextKind", &TRGApplicationField::readRichTextKind, &TRGApplicationField::writeRichTextKind,
            [](const TRGApplicationField *f) { return f->RichTextKind() != 0; });
}

TRGApplicationField::TRGApplicationField(TComponent *owner) : TRGCustomField(owner)
{
    // A derived constructor runs after this one, so the kind it sets replaces this default.
    SetFieldKind(rgfkArray);
}

TRGApplicationField::~TRGApplicationField()
{
    // Must run in this body: m_returnValueFrom and the other members are destroyed right after it,
    // and observers told later would see a partial field. The base destructor's own call then does
    // nothing.
    AnnounceRemoval();
}

void TRGApplicationField::readEdit(TReader &reader)
{
    m_edit = reader.ReadBoolean();
}

void TRGApplicationField::writeEdit(TWriter &writer) const
{
    writer.WriteBoolean(m_edit);
}

void TRGApplicationField::readAllowRichText(TReader &reader)
{
    m_allowRichText = reader.ReadBoolean();
}

void TRGApplicationField::writeAllowRichText(TWriter &writer) const
{
    writer.WriteBoolean(m_allowRichText);
}

void TRGApplicationField::readRichTextKind(TReader &reader)
{
    m_richTextKind = rgRichTextKindFromText(reader.ReadString());
}

void TRGApplicationField::writeRichTextKind(TWriter &writer) const
{
    writer.WriteString(rgRichTextKindToText(m_richTextKind));
}

void TRGApplicationField::SetReturnValueFromCustomField(TRGCustomField *Field)
{
    TRGCustomField *old = m_returnValueFrom.Field();
    if (Field == old)
        return;
    // The new link is in place before the old field is touched. The test on the old back pointer
    // matters, since that field may by now return its value through another application field,
    // whose link must stay.
    m_returnValueFrom.Set(Field);
    if (Field)
        Field->SetReturnValueTo(this);
    // The former field no longer hands its value back through this one.
    if (old && old->ReturnValueTo() == this)
        old->SetReturnValueTo(nullptr);
}

void TRGApplicationField::SetApplicationName(const QString &Name)
{
    if (IsLoading()) {
        TRGCustomField::SetApplicationName(Name);
        return;
    }
    const TRGReport *report = ParentReport();
    // A field that is held, say with RefCount 2, keeps its name without an error. The tests on the
    // report and its lookup are also what lets LookUpInterfaceField use both unchecked.
    if (Name == ApplicationName() || RefCount() != 0 || !report || !report->InterfaceLookup())
        return;
    if (Name.isEmpty()) {
        ClearInterfaceDescription();
        return;
    }
    TRGInterfaceField field;
    TRGInterfaceIteration iteration;
    if (LookUpInterfaceField(Name, field, iteration) && field.FieldKind == FieldKind())
        ApplyInterfaceField(field, iteration);
}

bool TRGApplicationField::LookUpInterfaceField(const QString &Name, TRGInterfaceField &field,
                                               TRGInterfaceIteration &iteration)
{
    field = TRGInterfaceField();
    field.FieldKind = FieldKind();
    field.Name = Name;
    iteration = TRGInterfaceIteration();
    return ParentReport()->InterfaceLookup()->FindFieldInIteration(iteration, field, false);
}

void TRGApplicationField::ApplyInterfaceField(const TRGInterfaceField &field, const TRGInterfaceIteration &)
{
    // The base version is called by name, because the virtual one would start the lookup again.
    TRGCustomField::SetApplicationName(field.Name);
    m_allowRichText = field.AllowRichText;
    m_richTextKind = field.RichTextKind;
    // The type comes before the display format: SetDataType puts the type's default format in
    // place, which would overwrite the one from the description.
    SetDataType(field.DataType);
    SetDescription(field.Description);
    SetDisplayFormat(field.DisplayFormat);
    SetSize(field.Size);
    m_edit = field.Edit;
}

void TRGApplicationField::ClearInterfaceDescription()
{
    m_allowRichText = false;
    m_richTextKind = 0;
    TRGCustomField::SetApplicationName(QString());
    SetDataType(rgdtNone);
    SetDescription(QString());
    m_edit = false;
}

void TRGApplicationField::GetInterfaceField(TRGInterfaceField &Field) const
{
    // The base call resets the whole structure, so it has to precede the lines below.
    TRGCustomField::GetInterfaceField(Field);
    Field.Description = Description();
    Field.Name = ApplicationName();
    Field.Edit = m_edit;
    Field.AllowRichText = m_allowRichText;
    Field.RichTextKind = m_richTextKind;
}

int TRGApplicationField::CountReferences()
{
    return ReturnValueFromCustomField() ? 1 : 0;
}

bool TRGApplicationField::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t)
{
    if (!OldField || !NewField || OldField != ReturnValueFromCustomField())
        return false;
    // The setter is virtual, so a kind that restricts its source, as the array field does, can
    // raise here and leave the old link in place.
    SetReturnValueFromCustomField(NewField);
    return true;
}

TRGRefCustomFields *TRGApplicationField::GetReferencedFields()
{
    TRGRefCustomFields *fields = ReferencedFieldsList();
    fields->Clear();
    if (TRGCustomField *field = ReturnValueFromCustomField())
        fields->Add(field);
    return fields;
}

void TRGApplicationField::AssignPublishedProperties(const TRGComponent *source)
{
    TRGCustomField::AssignPublishedProperties(source);
    const auto *field = rgOfClass<TRGApplicationField>(source);
    if (!field)
        return;
    TRGCustomField::SetApplicationName(field->ApplicationName());
    m_edit = field->m_edit;
    SetSize(field->Size());
    m_allowRichText = field->m_allowRichText;
    m_richTextKind = field->m_richTextKind;
}

bool TRGApplicationField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    if (!TRGCustomField::IsEqualPublishedProperties(other))
        return false;
    const auto *field = rgOfClass<TRGApplicationField>(other);
    if (!field)
        RaiseNotSameClass();
    return ApplicationName() == field->ApplicationName() && m_edit == field->m_edit && Size() == field->Size()
           && m_allowRichText == field->m_allowRichText && m_richTextKind == field->m_richTextKind;
}

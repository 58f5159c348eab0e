/*
 * Keeps two lists in step with the placeholders in a text. The counted one, m_placeholderFields,
 * holds the named fields' RefCount units and is rebuilt whenever the text is set outside loading,
 * and once more in Loaded. The uncounted one is refilled by GetReferencedFields on request.
 * Replacing a reference or assigning from another text field goes through SetText, so both end in
 * the same rebuild and cycle check.
 */
#include "TRGTextField.h"

#include "RGFieldLookup.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/expr/RGPlaceholderScan.h"
#include "reportg/model/text/RGTextTools.h"
#include "reportg/model/expr/TRGRTFParser.h"
#include "TRGRefCustomFields.h"
#include "platform/controls/TWinControl.h"
#include "reportg/model/base/RGOfClass.h"

void TRGTextField::PublishProperties(TPropertyPublisher<TRGTextField> &p)
{
    p.string("Text", &TRGTextField::Text, &TRGTextField::SetText);
    p.boolean("RichTextFormat", &TRGTextField::RichTextFormat);
}

TRGTextField::TRGTextField(TComponent *owner) : TRGParserOwnerField(owner)
{
    SetFieldKind(rgfkText);
    SetDataType(rgdtAlphanumeric);
}

TRGTextField::~TRGTextField()
{
    AnnounceRemoval();
}

void TRGTextField::SetText(const QString &S)
{
    TRGCustomField::SetText(S);
    // While loading, the fields named may not exist yet, so the rebuild waits for Loaded.
    if (!IsLoading())
        UpdateReferences();
}

bool TRGTextField::RichTextFormat() const
{
    return rgIsRTF(Text());
}

void TRGTextField::Loaded()
{
    TRGParserOwnerField::Loaded();
    UpdateReferences();
}

void TRGTextField::UpdateReferences()
{
    if (!m_placeholderFields)
        m_placeholderFields = std::make_unique<TRGRefCustomFields>(true);
    m_placeholderFields->Clear();
    try {
        TRGRTFParser parser(this);
        parser.SetExpression(Text());
        parser.FillRGRefCustomFields(m_placeholderFields.get());
        // The path starts with this field's own name, so a chain such as A to B and back to A is
        // caught when A is met again.
        QStringList path{GetReferenceName()};
        m_placeholderFields->CheckCircularReference(&path);
    } catch (...) {
        m_placeholderFields->Clear();
        throw;
    }
}

int TRGTextField::CountReferences()
{
    return int(rgScanPlaceholders(Text()).size());
}

bool TRGTextField::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t)
{
    if (!OldField || !NewField)
        return false;
    // The delimiters are part of the search text, so replacing "Total" leaves "<|Total2|>" alone.
    const QString oldTag = QStringLiteral("<|%1|>").arg(OldField->GetReferenceName());
    QString text = Text();
    if (!text.contains(oldTag, Qt::CaseInsensitive))
        return false;
    text.replace(oldTag, QStringLiteral("<|%1|>").arg(NewField->GetReferenceName()), Qt::CaseInsensitive);
    SetText(text);
    return true;
}

TRGRefCustomFields *TRGTextField::GetReferencedFields()
{
    TRGRefCustomFields *list = ReferencedFieldsList();
    list->Clear();
    TComponent *form = rgGetOwnerForm(this);
    for (const QString &name : rgScanPlaceholders(Text())) {
        if (name.isEmpty())
            continue;
        TRGCustomField *field = nullptr;
        rgFindCustomField(form, name, true, false, false, false, field, 0, true);
        // Names that resolve to no field are dropped. For "<|A|><|A|><|B|>" with B unknown the
        // list gets two items, while CountReferences gives 3.
        if (field)
            list->Add(field);
    }
    return list;
}

void TRGTextField::AssignPublishedProperties(const TRGComponent *source)
{
    const auto *field = rgOfClass<TRGTextField>(source);
    if (!field) {
        TPersistent::Assign(source);
        return;
    }
    TRGCustomField::AssignPublishedProperties(source);
    SetText(field->Text());
}

bool TRGTextField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    const auto *field = rgOfClass<TRGTextField>(other);
    // RaiseNotSameClass must not return, since field is dereferenced next.
    if (!field)
        RaiseNotSameClass();
    return TRGCustomField::IsEqualPublishedProperties(other) && Text() == field->Text();
}

void TRGTextField::Notification(TComponent *component, TOperation operation)
{
    TRGParserOwnerField::Notification(component, operation);
    // Counted holds forget a field that goes away by themselves; the item
    // itself goes too.
    if (operation != opRemove || !m_placeholderFields || !dynamic_cast<TRGCustomField *>(component))
        return;
    // Runs from the last index down, because Delete moves the later items forward and an upward
    // loop would skip the one after each deletion.
    for (int i = m_placeholderFields->Count() - 1; i >= 0; --i)
        if (m_placeholderFields->GetItem(i)->Field() == component)
            m_placeholderFields->Delete(i);
}

/*
 * Implements a band tied to a break field and to a file name expression. The setters keep two
 * rules: the alignment follows the group type, and ReserveHeight is never on while Option is off.
 * Fields can be referenced from three places, the inherited condition, the break field and the
 * file name, and the reference methods have to cover all three.
 */
#include "TRGGroup.h"

#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/expr/RGReplaceFieldInParser.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/base/RGOfClass.h"

void TRGGroup::PublishProperties(TPropertyPublisher<TRGGroup> &p)
{
    p.object("CustomField", &TRGGroup::CustomField, [](TRGGroup *g, TRGCustomField *f) { g->SetCustomField(f); });
    p.object("FileName", &TRGGroup::FileName, &TRGGroup::SetFileName);
    p.boolean("GenerateNewFile", &TRGGroup::GenerateNewFile, &TRGGroup::SetGenerateNewFile).byDefault(false);
    p.enumeration("GroupType", &TRGGroup::GroupType, &TRGGroup::SetGroupType, {"rggtHighGroup", "rggtLowGroup"});
    p.boolean("ReserveHeight", &TRGGroup::ReserveHeight, &TRGGroup::SetReserveHeight).byDefault(false);
}

TRGGroup::TRGGroup(TComponent *owner)
    : TRGCustomStructure(owner), m_fileName(std::make_unique<TRGAlphaNumericParser>(this))
{
}

TRGGroup::~TRGGroup() = default;

void TRGGroup::SetCustomField(TRGCustomField *Field)
{
    if (Field == CustomField())
        return;
    // While the group loads, an iterate field without iteration is accepted. The type checks below
    // still apply then, and they raise before m_field changes.
    const bool loading = ComponentState().testFlag(csLoading);
    if (!loading) {
        if (auto *iterate = Field ? Field->AsIterateField() : nullptr; iterate && !iterate->Iteration())
            return;
    }
    if (Field && Field->DataType() == rgdtImage)
        throw ERGFieldError(QStringLiteral("Le champ choisi ne doit pas être du type image"));
    // Left to us: a list box has no value to compare runs by.
    if (Field && Field->DataType() == rgdtListBox)
        throw ERGFieldError(QStringLiteral("Le champ choisi ne doit pas être du type boîte de liste"));
    m_field.Set(Field);
}

void TRGGroup::SetFileName(const TRGAlphaNumericParser *value)
{
    m_fileName->Assign(value);
}

void TRGGroup::SetGroupType(TRGGroupType value)
{
    m_groupType = value;
    SetAlign(value == rggtHighGroup ? alTop : alBottom);
}

void TRGGroup::SetReserveHeight(bool value)
{
    m_reserveHeight = value;
    // The flag is stored first; SetOption(true) leaves it alone because only False clears it, so
    // the two setters do not undo each other.
    if (value)
        SetOption(true);
}

void TRGGroup::SetOption(bool value)
{
    TRGCustomStructure::SetOption(value);
    if (!value)
        m_reserveHeight = false;
}

void TRGGroup::Loaded()
{
    TRGCustomStructure::Loaded();
    m_fileName->ResolveFields();
}

void TRGGroup::Notification(TComponent *component, TOperation operation)
{
    TRGCustomStructure::Notification(component, operation);
    if (operation == opRemove)
        forgetRemovedField(m_fileName.get(), component);
}

int TRGGroup::CountReferences()
{
    // A local list is used because the inherited one is owned by the base and is counted
    // separately. The places are added up without merging: one field in the condition, a break
    // field and two fields in the file name give 4, even if the same field recurs.
    TRGRefCustomFields fileNameFields(false);
    m_fileName->FillRGRefCustomFields(&fileNameFields);
    return TRGCustomStructure::GetReferencedFields()->Count() + (CustomField() ? 1 : 0) + fileNameFields.Count();
}

bool TRGGroup::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag)
{
    if (!OldField || !NewField)
        return false;
    // Each place is tried even after an earlier one matched, since OldField may be used in
    // several.
    bool replaced = TRGCustomStructure::ReplaceReference(OldField, NewField, Flag);
    if (m_fileName->References(OldField)) {
        rgReplaceFieldInParser(m_fileName.get(), OldField, NewField);
        replaced = true;
    }
    if (CustomField() == OldField) {
        // Goes through the setter, so an image or list-box NewField raises here.
        SetCustomField(NewField);
        replaced = true;
    }
    return replaced;
}

TRGRefCustomFields *TRGGroup::GetReferencedFields()
{
    TRGRefCustomFields *list = TRGCustomStructure::GetReferencedFields();
    // Extends the base's own list rather than a new one, so the result is valid only until the
    // next call.
    if (CustomField())
        list->Add(CustomField());
    m_fileName->FillRGRefCustomFields(list);
    return list;
}

void TRGGroup::AssignPublishedProperties(const TRGCustomControl *source)
{
    const auto *group = rgOfClass<TRGGroup>(source);
    // A source that is not a group has no break field or file name to copy, so it is left to the
    // general Assign.
    if (!group) {
        Assign(source);
        return;
    }
    TRGCustomStructure::AssignPublishedProperties(source);
    SetCustomField(group->CustomField());
    SetFileName(group->FileName());
    SetGenerateNewFile(group->GenerateNewFile());
    // The setter also moves the band to the matching side of its container.
    SetGroupType(group->GroupType());
    SetReserveHeight(group->ReserveHeight());
}

bool TRGGroup::IsEqualPublishedProperties(const TRGCustomControl *other) const
{
    const auto *group = rgOfClass<TRGGroup>(other);
    // The comparison below dereferences group, so it relies on this call raising and not
    // returning. Break fields are compared by address: two fields with equal names in different
    // forms make the groups differ.
    if (!group)
        RaiseNotSameClass();
    return TRGCustomStructure::IsEqualPublishedProperties(other) && CustomField() == group->CustomField()
           && FileName()->Expression() == group->FileName()->Expression()
           && GenerateNewFile() == group->GenerateNewFile() && GroupType() == group->GroupType()
           && ReserveHeight() == group->ReserveHeight();
}

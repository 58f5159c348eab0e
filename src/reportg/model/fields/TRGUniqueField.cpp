/*
 * Gives a field of kind rgfkUnique its streaming, copying and comparison. The one link it handles
 * itself goes through the same getter and setter in all three, so loading a report and copying a
 * field take the same path.
 */
#include "TRGUniqueField.h"
#include "reportg/model/base/RGOfClass.h"

void TRGUniqueField::PublishProperties(TPropertyPublisher<TRGUniqueField> &p)
{
    p.object("ReturnValueFromCustomField", &TRGUniqueField::ReturnValueFromCustomField,
             &TRGUniqueField::SetReturnValueFromCustomField);
    // Older streams' name of the same link.
    p.object("FinalValueFromCustomField", &TRGUniqueField::ReturnValueFromCustomField,
             &TRGUniqueField::SetReturnValueFromCustomField)
        .neverStored();
}

TRGUniqueField::TRGUniqueField(TComponent *owner) : TRGApplicationField(owner)
{
    SetFieldKind(rgfkUnique);
}

TRGUniqueField::~TRGUniqueField()
{
    // Called here, while the object is still a whole TRGUniqueField; the base destructors run
    // afterwards.
    AnnounceRemoval();
}

void TRGUniqueField::AssignPublishedProperties(const TRGComponent *source)
{
    const auto *field = rgOfClass<TRGUniqueField>(source);
    if (!field) {
        TPersistent::Assign(source);
        return;
    }
    TRGApplicationField::AssignPublishedProperties(source);
    SetReturnValueFromCustomField(field->ReturnValueFromCustomField());
}

bool TRGUniqueField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    const auto *field = rgOfClass<TRGUniqueField>(other);
    // RaiseNotSameClass has to leave by exception, because the comparison below dereferences
    // field.
    if (!field)
        RaiseNotSameClass();
    return TRGApplicationField::IsEqualPublishedProperties(other)
           && ReturnValueFromCustomField() == field->ReturnValueFromCustomField();
}

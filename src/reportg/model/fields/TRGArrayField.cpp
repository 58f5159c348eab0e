/*
 * Restricts the returned value of an array field to iterate fields and adds that link to the
 * published, copied and compared properties.
 */
#include "TRGArrayField.h"

#include "TRGIterateField.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/RGOfClass.h"

void TRGArrayField::PublishProperties(TPropertyPublisher<TRGArrayField> &p)
{
    p.object("ReturnValueFromCustomField", &TRGArrayField::ReturnValueFromCustomField,
             &TRGArrayField::SetReturnValueFromCustomField);
}

TRGArrayField::TRGArrayField(TComponent *owner) : TRGApplicationField(owner)
{
    SetFieldKind(rgfkArray);
}

TRGArrayField::~TRGArrayField()
{
    AnnounceRemoval();
}

void TRGArrayField::SetReturnValueFromCustomField(TRGCustomField *Field)
{
    // Checked before the base setter runs, so a refused field leaves the former link and the back
    // pointers as they were.
    if (Field && !Field->AsIterateField())
        throw ERGFieldError(QStringLiteral("Il faut obligatoirement choisir un champ itération."));
    TRGApplicationField::SetReturnValueFromCustomField(Field);
}

void TRGArrayField::AssignPublishedProperties(const TRGComponent *source)
{
    // The class test comes before the base copy, so none of the properties below is taken from
    // another kind of field.
    const auto *field = rgOfClass<TRGArrayField>(source);
    if (!field) {
        TPersistent::Assign(source);
        return;
    }
    TRGApplicationField::AssignPublishedProperties(source);
    SetReturnValueFromCustomField(field->ReturnValueFromCustomField());
}

bool TRGArrayField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    const auto *field = rgOfClass<TRGArrayField>(other);
    if (!field)
        RaiseNotSameClass();
    return TRGApplicationField::IsEqualPublishedProperties(other)
           && ReturnValueFromCustomField() == field->ReturnValueFromCustomField();
}

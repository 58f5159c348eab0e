#include "TRGArrayField.h"

#include "TRGIterateField.h"
#include "reportg/model/base/RGExceptions.h"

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
    if (Field && !dynamic_cast<TRGIterateField *>(Field))
        throw ERGFieldError(QStringLiteral("Il faut obligatoirement choisir un champ itération."));
    TRGApplicationField::SetReturnValueFromCustomField(Field);
}

void TRGArrayField::Assign(const TPersistent *source)
{
    if (dynamic_cast<const TRGArrayField *>(source))
        AssignPublishedProperties(static_cast<const TRGArrayField *>(source));
    else
        TRGApplicationField::Assign(source);
}

void TRGArrayField::AssignPublishedProperties(const TRGComponent *source)
{
    const auto *field = dynamic_cast<const TRGArrayField *>(source);
    if (!field) {
        TPersistent::Assign(source);
        return;
    }
    TRGApplicationField::AssignPublishedProperties(source);
    SetReturnValueFromCustomField(field->ReturnValueFromCustomField());
}

bool TRGArrayField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    const auto *field = dynamic_cast<const TRGArrayField *>(other);
    if (!field)
        RaiseNotSameClass();
    return TRGApplicationField::IsEqualPublishedProperties(other)
           && ReturnValueFromCustomField() == field->ReturnValueFromCustomField();
}

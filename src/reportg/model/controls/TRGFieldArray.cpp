/*
 * Binds the array control only to array fields: another kind raises ERGFieldError before the
 * inherited setter runs, and null passes.
 */
#include "TRGFieldArray.h"

#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/fields/TRGArrayField.h"

TRGFieldArray::TRGFieldArray(TComponent *owner) : TRGArrayControl(owner) {}

void TRGFieldArray::SetCustomField(TRGCustomField *Field)
{
    if (Field && !Field->IsArrayField())
        throw ERGFieldError(QStringLiteral("La propriété CustomField doit être liée à un champ tableau"));
    TRGField::SetCustomField(Field);
}

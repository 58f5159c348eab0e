/*
 * Marks an application field as the detail kind, and copies or compares published properties
 * through TRGApplicationField once the other object has passed the class check.
 */
#include "TRGDetailField.h"
#include "reportg/model/base/RGOfClass.h"

TRGDetailField::TRGDetailField(TComponent *owner) : TRGApplicationField(owner)
{
    SetFieldKind(rgfkDetail);
}

TRGDetailField::~TRGDetailField()
{
    // Called here because the field is still whole; the base destructors have not run yet.
    AnnounceRemoval();
}

void TRGDetailField::AssignPublishedProperties(const TRGComponent *source)
{
    if (!rgOfClass<TRGDetailField>(source)) {
        TPersistent::Assign(source);
        return;
    }
    TRGApplicationField::AssignPublishedProperties(source);
}

bool TRGDetailField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    if (!rgOfClass<TRGDetailField>(other))
        RaiseNotSameClass();
    return TRGApplicationField::IsEqualPublishedProperties(other);
}

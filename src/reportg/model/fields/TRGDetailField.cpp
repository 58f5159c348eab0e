#include "TRGDetailField.h"

TRGDetailField::TRGDetailField(TComponent *owner) : TRGApplicationField(owner)
{
    SetFieldKind(rgfkDetail);
}

TRGDetailField::~TRGDetailField()
{
    AnnounceRemoval();
}

void TRGDetailField::Assign(const TPersistent *source)
{
    if (dynamic_cast<const TRGDetailField *>(source))
        AssignPublishedProperties(static_cast<const TRGDetailField *>(source));
    else
        TRGApplicationField::Assign(source);
}

void TRGDetailField::AssignPublishedProperties(const TRGComponent *source)
{
    if (!dynamic_cast<const TRGDetailField *>(source)) {
        TPersistent::Assign(source);
        return;
    }
    TRGApplicationField::AssignPublishedProperties(source);
}

bool TRGDetailField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    if (!dynamic_cast<const TRGDetailField *>(other))
        RaiseNotSameClass();
    return TRGApplicationField::IsEqualPublishedProperties(other);
}

#include "kdLookupFieldDataLink.h"

#include "kdLookup.h"

#include "platform/data/TField.h"

TKDLookupFieldDataLink::TKDLookupFieldDataLink(TKDCustomLookup *lookup) : m_lookup(lookup) {}

bool TKDLookupFieldDataLink::CanModify() const
{
    const TField *field = Field();
    if (!field || !field->Lookup())
        return TKDEditFieldDataLink::CanModify();
    const TField *keyField = m_lookup->KeyTargetField();
    return !ReadOnly() && keyField && keyField->CanModify();
}

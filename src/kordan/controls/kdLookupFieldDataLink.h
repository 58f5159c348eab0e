#pragma once
// The field link of the framework lookup: a lookup field may be modified
// when the key field it is computed from may be.
#include "kdEditFieldDataLink.h"

class TKDCustomLookup;

class TKDLookupFieldDataLink : public TKDEditFieldDataLink
{
public:
    // lookup owns the link.
    explicit TKDLookupFieldDataLink(TKDCustomLookup *lookup);

    bool CanModify() const override;

private:
    TKDCustomLookup *m_lookup;
};

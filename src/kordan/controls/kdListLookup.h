#pragma once
// The lookup of the framework's pick lists: an edit tied to no field whose
// typed text is searched incrementally in the list's dataset (its owner sets
// the list source and key field), moving that dataset to the row found.
#include "kdLookup.h"

#include "platform/rtl/Variant.h"

class TKDListLookup : public TKDCustomLookup
{
public:
    explicit TKDListLookup(QWidget *parent = nullptr);

    // The text, Null when empty.
    Variant GetValue() const;
};

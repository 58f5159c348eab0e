#pragma once
// What a record buffer reads from a dataset: the fields in the dataset's
// order, each with its name and the current row's value. Kept this small so
// that any dataset can answer it through a thin adapter.
#include "platform/rtl/Variant.h"

#include <QString>

class IRcdFieldSource
{
public:
    virtual ~IRcdFieldSource() = default;

    virtual int FieldCount() const = 0;
    virtual QString FieldName(int index) const = 0;
    // Null when the dataset has no current row.
    virtual Variant FieldValue(int index) const = 0;
};

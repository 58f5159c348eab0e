#pragma once
// One record as the dataset holds it: a value per field (indexed by the
// field's position in the dataset's field list), the record's bookmark and
// where the buffer stands relative to the data.
#include "DataTypes.h"
#include "platform/rtl/Variant.h"

#include <vector>

struct RecordBuffer
{
    std::vector<Variant> values;
    TBookmark bookmark;
    TBookmarkFlag flag = bfCurrent;

    void reset(std::size_t fieldCount)
    {
        values.assign(fieldCount, Variant::Null());
        bookmark.clear();
        flag = bfCurrent;
    }
};

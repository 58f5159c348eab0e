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
    // A store may leave fields to be decoded when first read (see
    // TDataSet::decodeField): pending marks them, by the values' index
    // (empty when every value is there), and row holds the stored bytes
    // they are decoded from, as the store read them.
    std::vector<char> pending;
    QByteArray row;
    TBookmark bookmark;
    TBookmarkFlag flag = bfCurrent;

    bool isPending(std::size_t index) const { return index < pending.size() && pending[index]; }

    void reset(std::size_t fieldCount)
    {
        values.assign(fieldCount, Variant::Null());
        pending.clear();
        bookmark.clear();
        flag = bfCurrent;
    }
};

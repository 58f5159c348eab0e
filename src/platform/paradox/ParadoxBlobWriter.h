#pragma once
// Writes the values of a table's blob fields (memos, formatted memos,
// blobs, graphics, OLE) for ParadoxRecordWriter, as the .MB format holds
// them. A value no longer than the field's leader lives in the record
// alone; a longer one goes, whole, to a block of the .MB file (type 2:
// its 4 KB chunks, length and modification number, then the bytes) and the
// record's leader keeps its first bytes, then the block's place, the length
// and the modification number. A changed value is never written over the
// old one: the new block first (flushed), then the record that points to
// it, and only once that record is on the disk is the old value's block
// given back to the file as the engine gives it back (a single-value block
// becomes a free block, type 4; an entry of a block of small values is
// cleared). A process killed in between leaves at worst a block nothing
// points to; the record always points to a whole value.
//
// A new block takes the smallest free block that holds it (its rest left a
// free block, whose head is written first), else goes at the end: values
// changed again and again keep the file's size. The free block the file's
// header names for the engine is left to it.
//
// The blocks of a protected table's .MB are stored encrypted with its key.
#include "ParadoxField.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class ParadoxBlobWriter
{
public:
    // mbPath: the table's .MB file (created when a value first needs it and
    // it is missing); key: the table's, 0 when it is not protected.
    ParadoxBlobWriter(const QString &mbPath, std::uint32_t key);
    ~ParadoxBlobWriter();
    ParadoxBlobWriter(const ParadoxBlobWriter &) = delete;
    ParadoxBlobWriter &operator=(const ParadoxBlobWriter &) = delete;

    // The field's bytes (field.size of them, into out) for value, which
    // replaces the value whose field bytes are old. A new block is planned,
    // not yet written: see writePlanned. Empty value: a null field.
    void encode(const ParadoxField &field, const QByteArray &value, const char *old, char *out);
    // Writes the blocks planned since the last call, flushed to the disk,
    // before the record that points to them is written. Raises
    // EDatabaseError naming the file.
    void writePlanned();
    // The post the planned blocks belong to is written (or held for writing):
    // the blocks it replaced are given back at the next freeReplaced.
    void commitPost();
    // The post is abandoned before its record was written: nothing planned
    // stays, nothing it replaced is given back.
    void abandonPost();
    // Posts whose records are held, not written, are abandoned: the blocks
    // they replaced are kept (their records may still point to them).
    void forgetReplaced();
    // Gives back the blocks of the values replaced by the posts committed,
    // once their records are on the disk.
    void freeReplaced();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

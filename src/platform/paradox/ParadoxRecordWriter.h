#pragma once
// Rewrites records of a Paradox table in place, touching only the bytes of
// the fields whose value changes.
//
// A writer is a write session: it holds an OS write lock on the whole table
// file from construction to destruction, so two writers (in this program or
// another copy of it) never interleave. Every post is refused, before any
// byte changes, when another program has the table in use (its lock file is
// held), when the record on disk is no longer what the caller read, or when
// a changed field belongs to the primary key or to a secondary index (those
// files are never rewritten, so every index stays valid as it is).
//
// A post is one write of the changed span of the record, then one write of
// the header's change counter (byte 0x2D, advanced by one per post, modulo
// 256), so the header never announces a change the records do not hold.
// Adding and deleting records is not done here.
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>

class ParadoxTable;

class ParadoxRecordWriter
{
public:
    // The table gives the layout and the record offsets; it must outlive the
    // writer and is not updated by it (reload it to read the new values).
    // Raises EDatabaseError (French) when the table cannot be written: an
    // encrypted or index file, a table in use by another program, a table
    // file locked by another writer for longer than a short wait.
    explicit ParadoxRecordWriter(const ParadoxTable &table);
    ~ParadoxRecordWriter(); // releases the lock
    ParadoxRecordWriter(const ParadoxRecordWriter &) = delete;
    ParadoxRecordWriter &operator=(const ParadoxRecordWriter &) = delete;

    // Sets the given fields (field index -> value; Null clears) of record.
    // readBytes is the record as the caller read it; the post is refused when
    // the file no longer holds exactly those bytes. Returns the record as now
    // stored; nothing is written when no field's bytes change.
    QByteArray updateFields(int record, const QByteArray &readBytes, const std::map<int, Variant> &values);

    // Posts written by this writer.
    int postCount() const;

private:
    struct Data;
    QByteArray encodeRecord(int record, const QByteArray &readBytes, const std::map<int, Variant> &values) const;
    void checkIndexes(const QByteArray &oldRecord, const QByteArray &newRecord) const;

    std::unique_ptr<Data> d;
};

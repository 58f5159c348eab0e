#pragma once
// Rewrites records of a Paradox table in place, touching only the bytes of
// the fields whose value changes.
//
// A writer is a write session: it holds an OS write lock on the whole table
// file from construction to destruction, so two writers (in this program or
// another copy of it) never interleave. Every post is refused, before any
// byte changes, when the engine's lock files say another program may be
// using the table (see ParadoxLockCheck, asked again before each post), when
// the record on disk is no longer what the caller read, or when
// a changed field belongs to the primary key or to a secondary index (those
// files are never rewritten, so every index stays valid as it is).
//
// A post is one write of the changed span of the record, then one write of
// the header's change counter (byte 0x2D, advanced by one per post, modulo
// 256, as the engine advances it for each change it writes), so the header
// never announces a change the records do not hold. No other header byte
// changes: the second counter (0x2E), the update time (0x60) and the copies
// of the counter kept by the index files belong to changes of structure and
// index, which are never made here. Adding and deleting records is not done
// here.
//
// What a crash leaves. The changed span goes to the file in one write, right
// after the whole record was read back (so every page it touches is in
// memory). A process killed during a post therefore leaves the record wholly
// old or wholly new, except when the changed bytes lie on both sides of a
// 4 KB page boundary, which happens only where the table's blocks do not
// line up with pages (blocks of 3 KB or of 8 KB and more, or blocks that
// start off a page boundary, such as 4 KB blocks behind a 2 KB header): the
// kernel may stop such a write between its two pages, a window of about a
// microsecond (longer only while the system throttles writers), and the
// record is then new before the boundary and old after it. Nothing in one
// file written in place closes that window. A power loss or system crash may
// tear any write the disk does not store at once; no in-place format without
// a journal can prevent that. By default every post is flushed to the disk
// before updateFields returns, so such a crash touches at most the post in
// progress; see setSyncEachPost for long runs.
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
    ~ParadoxRecordWriter(); // flushes unsynced posts (a failure is not reported) and releases the lock
    ParadoxRecordWriter(const ParadoxRecordWriter &) = delete;
    ParadoxRecordWriter &operator=(const ParadoxRecordWriter &) = delete;

    // Sets the given fields (field index -> value; Null clears) of record.
    // readBytes is the record as the caller read it; the post is refused when
    // the file no longer holds exactly those bytes. Returns the record as now
    // stored; nothing is written when no field's bytes change.
    QByteArray updateFields(int record, const QByteArray &readBytes, const std::map<int, Variant> &values);

    // Posts written by this writer.
    int postCount() const;

    // With true (the default) each post is on the disk (fdatasync) before
    // updateFields returns: about 5 ms a post on a virtual disk, so 500,000
    // posts take the better part of an hour. With false, posts stay in the
    // system's cache until sync() is called (or the writer is destroyed): a
    // system crash in between may lose the posts since the last sync, each
    // one whole or absent except for the page-boundary case above.
    void setSyncEachPost(bool syncEachPost);
    bool syncEachPost() const;
    // Flushes the posts written so far to the disk. Raises EDatabaseError
    // (French, naming the table) when the system reports a failure.
    void sync();

private:
    struct Data;
    QByteArray encodeRecord(int record, const QByteArray &readBytes, const std::map<int, Variant> &values) const;
    void checkIndexes(const QByteArray &oldRecord, const QByteArray &newRecord) const;

    std::unique_ptr<Data> d;
};

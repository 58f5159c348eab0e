#pragma once
// Rewrites records of a Paradox table in place, touching only the bytes of
// the fields whose value changes.
//
// A writer works in write sessions. A session holds an OS write lock on the
// whole table file, so two writers (in this program or another copy of it)
// never interleave; construction opens the first one, endSession closes it
// and the next post opens another (the writer keeps what it learnt of the
// table and its folder in between). Every post is refused, before any byte
// changes, when the engine's lock files say another program may be using
// the table (see ParadoxLockCheck), when the table is damaged (see
// ParadoxTable::damage) or its file is read-only (no write permission for
// anyone: the read-only attribute), when the record on disk is no longer
// what the caller read, or when a changed field belongs to the primary key
// (the .PX is never rewritten).
//
// Secondary indexes. Those the format keeps up to date (.Xnn/.XGn of types
// 5 and 8) are read when the writer is made, under the session's lock, and
// checked against the table's rows: one that disagrees (a process killed
// between writing a post's row and its index, or while writing the index,
// which leaves it marked out of date) is rebuilt beside the old one,
// renamed into place and reported through DiagnosticLog. One whose header
// cannot be read, or does not fit the table, refuses the writer, naming
// the file. A post that changes an indexed field moves the row's entry in
// memory; the index files are written after the rows: at once after a
// flushed post, at the session's end in a run of unflushed posts (which a
// kill leaves for the next writer to rebuild), and reach the disk (see
// ParadoxSecondaryIndex) at the end of a session of unflushed posts, when
// the writer is destroyed, and at the end of a session of flushed posts
// when they last reached it a second or more before. So a program posting
// row after row in a session each, as the dataset does, flushes the index
// files once a second rather than twice for every row it flushes; a post
// made a second or more after the last flush has its indexes on the disk
// with its row, those of the posts in between reach it with the next such
// post or the writer's end. A system crash in between leaves indexes
// behind their rows, as one during a post does: every writer checks them
// when it opens and rebuilds them, every reader checks one before it
// follows it. The order of the writes, so what a killed process leaves,
// is the same either way. A post that changes no indexed field writes
// none. Indexes the format leaves to be rebuilt when used (types 3 and 6)
// are neither read nor touched, also on a table without a primary key; the
// change counter the posts advance tells the engine they are out of date.
//
// A run of unflushed posts (setSyncEachPost(false)), where each post must
// cost little more than its copy, is lighter in three ways:
// - the lock files are read when a session opens, then before every post
//   while each post is flushed (the default), but before one post in
//   LockCheckInterval during such a run: a program that starts using the
//   table during the run stops it within that many posts, and at the latest
//   when the next session opens; they are read again before the posts held
//   are written (at sync, at the end of the session and of the writer);
// - a record is read back before every flushed post, but during such a run
//   the record's whole data block is read back at the session's first post
//   into it (with the blocks that follow it, eight at a time), and the
//   posts that follow into those blocks compare with this copy (which holds
//   the writer's own posts; up to 512 blocks are kept, so a block may be
//   read again in one session, until a run that keeps coming back to
//   blocks it gave up, out of the file's order, has the copies widened to
//   the whole file, up to 32 MB, whatever its size; the posts held are
//   written first). The
//   session's lock keeps out every writer
//   that asks for OS record locks; a program that writes without one into a
//   record between its read-back and a post to it is not seen, and the
//   changed span of the post replaces its bytes;
// - the posts stay in the block copies and reach the file when their blocks
//   leave their slot for others, and at sync(): one write per slot of the
//   span from its first to its last changed byte, read again from the file
//   just before, so that only the posts' own changed bytes replace what it
//   holds.
//
// A flushed post is one write of the changed span of the record. The
// header's change counter (byte 0x2D) advances by one per post, modulo 256,
// as the engine advances it for each change it writes, and is always written
// after the records it counts: at once after a flushed post; in a run of
// unflushed posts, after the first block written since the last flush (so
// the file announces a change as soon as it holds one) and then at the
// flush, with the posts written meanwhile: at every flush it has moved by
// exactly the posts written; a process killed in between leaves it short of
// those posts.
//
// Nothing is written once another program is seen using the table: a
// refusal of the lock files abandons the posts held in the block copies
// (each post whole: none of its bytes was written) and leaves the counter
// short of the posts written since the last flush, as a killed process
// does. The records updateFields returned for the abandoned posts are no
// longer what the file holds: lostPostCount() tells the caller to read the
// table again. No other header byte changes: the second counter (0x2E), the
// update time (0x60) and the copies of the counter kept by the index files
// belong to changes of structure, which are never made here.
// Adding and deleting records is not done here.
//
// Memo and blob fields. A changed value goes to a new block of the .MB
// file, flushed before the record that points to it is written; the old
// value's block is given back at the next flush, once the records on the
// disk no longer point to it (see ParadoxBlobWriter). A post abandoned
// before its record reached the file leaves its old value in place.
//
// What a crash leaves. A process killed during an unflushed run loses the
// posts its block copies still hold, each one wholly. The bytes written go
// to the file in one write per record or per slot, after they were read
// (so every page the write touches is in memory). A process killed during a
// write therefore leaves each record wholly old or wholly new, except when
// a record's changed bytes lie on both sides of a 4 KB page boundary, which
// happens only where the table's blocks do not line up with pages (blocks of
// 3 KB or of 8 KB and more, or blocks that start off a page boundary, such
// as 4 KB blocks behind a 2 KB header): the kernel may stop such a write
// between its two pages, a window of about a microsecond (longer only while
// the system throttles writers), and the record is then new before the
// boundary and old after it. Nothing in one file written in place closes
// that window. A power loss or system crash may tear any write the disk does
// not store at once; no in-place format without a journal can prevent that.
// By default every post is flushed to the disk before updateFields returns,
// so such a crash touches at most the post in progress; see setSyncEachPost
// for long runs.
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class ParadoxTable;
struct ParadoxField;

class ParadoxRecordWriter
{
public:
    // The table gives the layout and the record offsets; it must outlive the
    // writer and is not updated by it (reload it, or give it the returned
    // records, to read the new values). Opens the first session. Raises
    // EDatabaseError (French) when the table cannot be written: an index
    // file, a file of the table that is a symbolic link (see
    // ParadoxTableFiles), a protected table none of passwords opens, a
    // table in use by another program, a table file locked by another
    // writer for longer than a short wait, a secondary index that cannot be
    // read, a primary index damaged or missing (these two also noted in the
    // error log through DiagnosticLog).
    //
    // A protected table (its header states a key) is written when one of
    // passwords gives that key: each post reads the record's data block,
    // decrypts it, compares and changes the record, encrypts the block again
    // and writes the 256-byte pieces of it that changed; the header and every
    // other block stay as they are. In a run of unflushed posts its blocks
    // are read back and held decrypted, as any table's are, and encrypted
    // again when they are written (the pieces that changed).
    explicit ParadoxRecordWriter(const ParadoxTable &table, const QStringList &passwords = {});
    // Ends the session as endSession does, without reporting a failure.
    ~ParadoxRecordWriter();
    ParadoxRecordWriter(const ParadoxRecordWriter &) = delete;
    ParadoxRecordWriter &operator=(const ParadoxRecordWriter &) = delete;

    // Sets the given fields (field index -> value; Null clears) of record.
    // readBytes is the record as the caller read it; the post is refused when
    // the file no longer holds exactly those bytes. Returns the record as now
    // stored; nothing is written when no field's bytes change. Opens a new
    // session first when none is open (with the refusals of construction).
    QByteArray updateFields(int record, const QByteArray &readBytes, const std::map<int, Variant> &values);

    // One field to set: its index in the table and its value (not owned).
    struct FieldValue
    {
        int field;
        const Variant *value;
    };
    // The same for a caller that posts many records: readBytes is
    // header().recordSize bytes, values are applied in their order, and the
    // record as now stored is returned in the writer's own buffer (valid
    // until the next call), so that a post allocates nothing.
    const char *updateFields(int record, const char *readBytes, const std::vector<FieldValue> &values);

    // Flushes the session's posts (as sync) and releases its lock, so that
    // other writers may write; raises EDatabaseError as sync does, the lock
    // being released all the same. Nothing happens when no session is open.
    void endSession();
    bool inSession() const;
    // Makes the checks that open a session (lock files, damage, a file
    // that can be opened for writing and is not read-only), raising their
    // refusals; writes nothing. A session opened for it stays open.
    void checkWritable();

    // Rebuilds a secondary index (by its name or file name) from the rows
    // the file holds, under the session's lock and the lock files' check:
    // what a reader does that finds an index it cannot follow. Raises
    // EDatabaseError as a post would, or when the table has no such index.
    void rebuildIndex(const QString &index);

    // During a run of unflushed posts the lock files are read again before
    // one post in this many.
    static constexpr int LockCheckInterval = 100;

    // Posts written by this writer, those held included, those abandoned not.
    int postCount() const;
    // Posts accepted by updateFields and then abandoned by a refusal of the
    // lock files before they reached the file (see above).
    int lostPostCount() const;

    // With true (the default) each post is on the disk (fdatasync) before
    // updateFields returns: about 5 ms a post on a virtual disk, so 500,000
    // posts take the better part of an hour. With false, posts are written
    // to the file when their block's copy is given up or at sync() (or when
    // the session ends), and reach the disk at sync(): a killed process may
    // lose the posts not yet written, a system crash those since the last
    // sync, each one whole or absent except for the page-boundary case above.
    void setSyncEachPost(bool syncEachPost);
    bool syncEachPost() const;
    // Writes the posts held, brings the change counter up to date and
    // flushes the posts to the disk. Raises EDatabaseError (French, naming
    // the table) when the system reports a failure.
    void sync();

private:
    struct Data;
    void beginSession();
    // Reads the lock files; a refusal abandons the posts held.
    void checkLockFiles();
    void abandonHeldPosts();
    // Whether the file holds readBytes (a record) at offset (see the header).
    bool readBackEquals(qint64 offset, const char *readBytes);
    // Brings the header's change counter up to the posts written.
    void writeCounter();
    // A post to a protected table: the span first..last of newRecord into its
    // block, as the class comment says.
    void postEncrypted(qint64 offset, const char *readBytes, const char *newRecord, int first, int last);
    // Writes the posts slot index holds (see the header).
    void writeBlock(size_t index);
    // The same for a protected table, whose copies hold its blocks decrypted.
    void writeEncryptedBlocks(size_t index);
    void writePendingBlocks();
    // Notes that the blocks at blockStart are read back; true when the run
    // has come back to blocks it gave up often enough to widen the copies.
    bool noteGroupReadBack(qint64 blockStart);
    // Writes the posts held and makes room for the whole file (up to a
    // bound); false when the copies hold as much as they may already.
    bool widenBlockCopies();
    // Builds the new record in d->record.
    void encodeRecord(int record, const char *readBytes, const std::vector<FieldValue> &values);
    // A memo or blob field's bytes into out, its value planned in the .MB
    // file when it changes (see ParadoxBlobWriter).
    void encodeBlob(int record, const char *readBytes, const ParadoxField &field, int f, const Variant &value, char *out);
    // first..last: the bytes that differ, outside of which no field changed.
    // Refuses a change of the primary key; notes the secondary indexes whose
    // entry the post moves.
    void checkIndexes(const char *oldRecord, const char *newRecord, int first, int last);
    void openIndexes();
    void writeIndexes();
    void flushIndexes();

    std::unique_ptr<Data> d;
};

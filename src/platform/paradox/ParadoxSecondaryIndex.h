#pragma once
// One secondary index of a table, held in memory so that a post can move a
// row's entry. Its .Xnn/.XGn file is a table of entries: the indexed
// fields, then the primary key fields the index does not hold already, then
// the number of the table's data block that holds the row ("Blk Num"),
// sorted on all but that last field, as their bytes compare. Its .Ynn/.YGn
// file is the block index over the .X blocks (see ParadoxIndexBlocks).
//
// A post moves the row's entry from one place to another in the .X blocks:
// a full block is split in two, an emptied one leaves the chain (its number
// is reused by the next split). write() marks the .X out of date in its
// header (byte 0x4F), puts the blocks changed back in place, then the .Y
// blocks over them (the .Y's leaves are kept in memory and brought up to
// date, not built again), then the .X header with the mark cleared, in one
// write, last; when most blocks changed it writes both files anew instead,
// each beside the old one and renamed into place. A process killed in between leaves the mark set
// (or the old file whole), so no reader takes a half-written index for a
// sound one: disagreement() tells it, rebuild() mends it. Written in place,
// the files reach the disk at flush(); a system crash before it leaves
// files that disagree with the table's rows, which every writer checks when
// it opens them (and every reader when it follows the index).
//
// The index of a protected table is protected as its table is: each file's
// header states the table's key (the .X where the table's header has it,
// the .Y at 0x25) and its blocks are stored encrypted with it, block by
// block as the table's are; blocks are decrypted when read and encrypted
// again when written.
#include "ParadoxIndexBlocks.h"
#include "ParadoxTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class ParadoxSecondaryIndex
{
public:
    // Reads the index info.fileName beside table (and its .Y file). Raises
    // EDatabaseError naming the file when either cannot be opened or its
    // header does not fit the table (type, fields, sizes; a maintained
    // index of a table without a primary key). Blocks that cannot be read
    // whole (a chain cut or looping, a .Y leading astray or counting
    // wrong) or the out-of-date mark make an index disagreement() reports
    // and rebuild() mends. A missing .Y is read as an empty one.
    ParadoxSecondaryIndex(const ParadoxTable &table, const ParadoxIndexInfo &info);
    ~ParadoxSecondaryIndex();
    ParadoxSecondaryIndex(const ParadoxSecondaryIndex &) = delete;
    ParadoxSecondaryIndex &operator=(const ParadoxSecondaryIndex &) = delete;

    const QString &fileName() const;           // the .X file
    const QString &blockIndexFileName() const; // the .Y file
    // The format marks an index kept up to date by every change (.X file
    // types 5 and 8) or one rebuilt by whoever uses it next (3 and 6).
    bool isMaintained() const;

    // Empty when the files hold exactly the index the table's rows make (the
    // same entries in the same order, a .Y leading to every .X block in
    // turn); otherwise what differs first, in French, naming the file.
    // rows, when given, is the same table read again (the rows the file
    // holds now), of the same layout.
    QString disagreement(const ParadoxTable *rows = nullptr) const;

    // Whether a row changing from oldRecord to newRecord changes its entry.
    bool entryChanges(const char *oldRecord, const char *newRecord) const;
    // Moves, in memory, the entry of the row stored in dataBlock (1-based)
    // from oldRecord's fields to newRecord's. Raises EDatabaseError when the
    // index holds no entry for oldRecord.
    void moveEntry(const char *oldRecord, const char *newRecord, int dataBlock);
    bool hasUnwrittenChanges() const;
    // Writes the entries moved since the last write (see the header). Raises
    // EDatabaseError naming the file.
    void write();
    // Brings what write() wrote in place to the disk (fdatasync of both files).
    void flush();
    // Replaces both files by the ones the table's rows (or rows) make, each
    // written beside the old one, flushed and renamed into place.
    void rebuild(const ParadoxTable *rows = nullptr);

    // Creates a maintained index of table (protected like it when it is) on
    // fields (names, in order): a single-field .Xnn (nn the field's number,
    // in hex) when compositeName is empty, otherwise the next free .XGn
    // named compositeName. Returns
    // the .X file's path. Raises EDatabaseError when a field is unknown, the
    // table has no primary key or the files exist already.
    static QString create(const ParadoxTable &table, const QStringList &fields, const QString &compositeName = {});

private:
    struct Data;
    ParadoxSecondaryIndex();
    void load(const QString &blockIndexPath);
    void buildEntry(const char *record, int dataBlock, char *out) const;
    QByteArray expectedEntries(const ParadoxTable &rows) const;
    // Whether the .X entries are exactly those rows make, in order: what
    // disagreement() checks first, without sorting.
    bool holdsEntriesOf(const ParadoxTable &rows) const;
    // What disagreement() finds wrong with the .Y file, the entries agreeing.
    QString blockIndexDisagreement() const;
    QByteArray blockBytes(size_t index) const;
    // Sets or clears the .X's out-of-date mark (see ParadoxHeader) through fd.
    void markOutOfDate(int fd, bool outOfDate);
    // The .Y's entries for the blocks as they are in memory.
    std::vector<ParadoxIndexLeaf> currentLeaves() const;
    // Brings the leaves the .Y holds up to date with the blocks, dirtyBlocks
    // (ascending) those changed, and returns the indexes of the leaves that
    // changed; leavesBefore is set to how many there were. Empty when the
    // .Y must be built anew.
    std::vector<size_t> takeChangedLeaves(const std::vector<size_t> &dirtyBlocks, size_t *leavesBefore);
    // Writes, in place, the .Y blocks over the changed leaves, or the whole
    // .Y when it was never written here or its levels change size.
    void updateBlockIndex(const std::vector<size_t> &changedLeaves, size_t leavesBefore);
    // Writes the .Y for leaves: in place, its changed blocks only, when it
    // keeps its size and whole is false; otherwise anew beside the old one.
    void writeBlockIndex(std::vector<ParadoxIndexLeaf> leaves, bool whole);
    // Writes both files anew from entries (sorted), packed in full blocks.
    void writeEntries(const QByteArray &entries);

    std::unique_ptr<Data> d;
};

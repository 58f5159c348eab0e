#pragma once
// Read access to one Paradox table file (.db; also .px and secondary index
// files, which share its layout). Opening maps a large file into memory
// (a small one, or a protected table, which is decrypted, is read into
// memory instead) and walks the chain of data blocks once, remembering
// where each record is: reading record i afterwards costs the same for
// every i. Values are decoded when read. Read in place, rows show what the
// file holds now; a block this program's writers change under a table that
// holds its rows (holdRows, replaceRecord) is first copied aside for it, so
// that it keeps the rows it had; a file cut by another program meanwhile
// makes every later read raise EDatabaseError naming it, rather than read
// what is no longer there. A scan (copyRecord going down the chain) of a
// table read in place that holds no rows reads the file a run of blocks at
// a time instead, as the file is now or when it read that run: a cut is
// found at the next run, another writer of this program drops the run it
// writes into. Raises EDatabaseError naming the file for a missing
// file or one whose header cannot be read. A damaged chain of data blocks
// (a block past the end of the file or cut by it, a chain that loops, a
// block whose record count cannot be, a header whose record count
// disagrees with the blocks) is read up to the damage: every whole record
// before it is read, damage() says what is wrong and where, and the damage
// goes to the error log (DiagnosticLog). Such a table is never written
// (see ParadoxRecordWriter). Opening first finishes a restructure killed
// while moving its files into place (see ParadoxRestructure). Opened to
// walk the chain as it is read (Walk::AsRead), the table finds its records
// as reads reach them instead, so that one pass over its rows in chain
// order reads each block once.
#include "ParadoxField.h"
#include "ParadoxFileMap.h"
#include "ParadoxHeader.h"
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class TableCodePage;
class ParadoxKeyIndex;

// A secondary index found beside a table.
struct ParadoxIndexInfo
{
    QString fileName;   // the .Xnn or .XGn file, without folder
    QString name;       // .XGn: the index's own name; .Xnn: the name of its field
    bool composite = false; // .XGn (named, possibly several fields) rather than .Xnn
    // Kept up to date by every change (file types 5 and 8), rather than left
    // to be rebuilt by whoever uses it next (3 and 6).
    bool maintained = true;
    // The fields the index file sorts on, in order; Paradox appends the
    // primary key fields to the indexed ones.
    QStringList fields;
};

class ParadoxTable
{
public:
    // When the chain of data blocks is walked: whole, by opening, or as
    // reads reach its blocks. Read as it walks, the table reads a run of
    // blocks once for the walk and the reads of its rows together; what
    // needs every record (recordCount, damage, key and index orders,
    // holdRows) walks the rest of the chain first, and damage found there is
    // logged then. Reading past the last record walked goes on walking
    // (hasRecord), so that rows, damage and errors are those of a table
    // walked whole.
    enum class Walk { AtOpening, AsRead };

    // A protected table (its header states a key) opens only when one of
    // passwords gives that key; otherwise EDatabaseError says so and no row
    // is decrypted.
    explicit ParadoxTable(const QString &path, const QStringList &passwords = QStringList(),
                          Walk walk = Walk::AtOpening);
    // name may omit ".db"; the file is matched without regard to case.
    ParadoxTable(const QString &folder, const QString &name, const QStringList &passwords = QStringList());
    // A file that belongs to table (one of its indexes, a copy of it being
    // written), opened with the key table was opened with.
    ParadoxTable(const QString &path, const ParadoxTable &companionOf);
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable &) = delete;
    ParadoxTable &operator=(const ParadoxTable &) = delete;

    // The path of the table file in folder whose name matches name (".db"
    // added when it has no extension) without regard to case; raises
    // EDatabaseError when there is none.
    static QString locate(const QString &folder, const QString &name);

    const QString &fileName() const;
    const ParadoxHeader &header() const;
    const QList<ParadoxField> &fields() const;
    int fieldCount() const;
    // Without regard to case; -1 when absent.
    int fieldIndex(const QString &name) const;
    const TableCodePage &codePage() const;

    // Records found in the block chain (what the header says is in header()).
    int recordCount() const
    {
        if (m_rows.walking) [[unlikely]]
            walkAll();
        return int(m_rows.count);
    }
    // Whether record is one of the table's: record < recordCount(), found
    // by walking no further than that record's run of blocks.
    bool hasRecord(int record) const
    {
        return unsigned(record) < m_rows.count || (m_rows.walking && record >= 0 && walkTo(record));
    }
    // Empty for a sound table; otherwise what is wrong and where, in French
    // ("le bloc 686 est coupé par la fin du fichier").
    const QString &damage() const;
    // The sentence that names the table, its damage and the records read,
    // as the error log gets it; empty for a sound table.
    QString damageReport() const;
    // Offset of record i in the file, for writing it in place.
    qint64 recordOffset(int record) const;
    // The record's bytes as stored (decrypted).
    QByteArray recordBytes(int record) const;
    // The same bytes into out, in its own memory when it has the size:
    // every step of a scan comes here, compiled in place.
    void copyRecord(int record, QByteArray &out) const
    {
        if (!hasRecord(record)) [[unlikely]]
            recordOutOfRange(record);
        const qsizetype size = m_rows.recordSize;
        if (out.size() != size || !out.isDetached()) [[unlikely]]
            out = QByteArray(size, Qt::Uninitialized);
        const std::uint32_t offset = m_rows.offsets[record];
        const unsigned char *bytes;
        if (offset >= m_rows.runStart && offset + std::uint32_t(size) <= m_rows.runEnd) {
            bytes = m_rows.run + (offset - m_rows.runStart);
            m_rows.lastInRun = record;
        } else {
            bytes = recordToCopy(record);
        }
        m_rows.lastCopied = offset;
        std::memcpy(const_cast<char *>(out.constData()), bytes, size_t(size));
        if (m_rows.map && m_rows.map->isCut()) [[unlikely]]
            checkIntact();
    }
    // The same bytes where a scan read them with the file's bytes after
    // them, readablePast of them at least, without copying them: valid
    // until the next read of the table. Null, with nothing read, when the
    // scan's run of blocks does not hold them all (copyRecord then).
    const unsigned char *recordInRun(int record, int readablePast) const
    {
        if (!hasRecord(record)) [[unlikely]]
            recordOutOfRange(record);
        const std::uint32_t offset = m_rows.offsets[record];
        if (offset < m_rows.runStart || std::uint64_t(offset) + std::uint64_t(m_rows.recordSize + readablePast) > m_rows.runEnd)
            return nullptr;
        m_rows.lastCopied = offset;
        m_rows.lastInRun = record;
        if (m_rows.map && m_rows.map->isCut()) [[unlikely]]
            checkIntact();
        return m_rows.run + (offset - m_rows.runStart);
    }
    // The same bytes in place (header().recordSize of them), valid until
    // the next reload or replaceRecord.
    const char *recordData(int record) const;
    // From now on the table keeps the rows as they are now, whatever this
    // program's writers make of the file: what a writer compares its posts
    // with. Read in place, the table copies a block aside only when one of
    // them is about to change it (see aboutToWrite), so that holding costs
    // no memory that grows with the table. Raises EDatabaseError when the
    // file was cut.
    void holdRows() const;
    // Told by a writer of this program before it writes [offset, offset +
    // length) of writer's file: every table of that file holding its rows
    // (writer's own included) copies the blocks of that span aside first.
    static void aboutToWrite(const ParadoxTable &writer, qint64 offset, qint64 length);
    // Told by the same writer once the span is written: writer lets go of
    // its copies of the span's blocks that now read as the file does.
    void written(qint64 offset, qint64 length) const;
    // Takes bytes as the record's stored bytes: what this program has just
    // written in place (see ParadoxRecordWriter), so that the row reads back
    // without reading the file again. The file is not touched; read in
    // place, a record that differs from the file's is kept in a copy of its
    // block until a writer's written() shows the file holds it.
    void replaceRecord(int record, const QByteArray &bytes);
    // The same from header().recordSize bytes.
    void replaceRecord(int record, const char *bytes);

    bool isNull(int record, int field) const;
    // The value as the platform's Variant (see ParadoxValueCodec::decode);
    // memos and formatted memos come from the .MB file as text; blobs,
    // OLE and graphics as their bytes one to one in a string (use rawValue).
    Variant value(int record, int field) const;
    // The same value assigned to out, in its own text memory where it can
    // (see ParadoxValueCodec::decodeInto).
    void readValue(int record, int field, Variant &out) const;
    // The same from a copy of record's bytes (see copyRecord).
    void readValue(const char *recordBytes, int record, int field, Variant &out) const;
    // The stored bytes: text fields as in the file, blob fields' whole
    // contents from the .MB file, other fields their bytes in the record.
    QByteArray rawValue(int record, int field) const;

    // Record whose primary key starts with keyValues (one value per leading
    // key field, possibly fewer than the key has); -1 when none. Raises
    // EDatabaseError on a table without a primary key. The first call sorts
    // the records once; later calls are binary searches.
    int findKey(const QList<Variant> &keyValues) const;
    // Every record whose primary key starts with keyValues, in key order.
    std::vector<int> findKeyRecords(const QList<Variant> &keyValues) const;
    // Every record in primary key order (equal keys in file order).
    const std::vector<int> &recordsInKeyOrder() const;
    // Whether the records' file order is their primary key order, as a
    // keyed table's usually is (recordsInKeyOrder then is 0, 1, 2...).
    bool inKeyOrder() const;

    // Secondary indexes of the table (.Xnn and .XGn files beside it).
    QList<ParadoxIndexInfo> secondaryIndexes() const;
    // Records in the order of a secondary index, named by its name or its
    // file name (without regard to case), as the index file holds them.
    // Raises EDatabaseError when there is no such index. An index that does
    // not hold exactly the table's rows (damaged, marked out of date by a
    // write that did not finish, an entry twice, missing or unlike its row)
    // is never followed in part: with problem given, the answer is empty
    // and *problem says why (French, naming the file); without, that raises
    // EDatabaseError.
    std::vector<int> recordsInIndexOrder(const QString &index, QString *problem = nullptr) const;
    // The .MB file of a table with memo or blob fields (it may be missing);
    // empty for a table without such fields.
    QString blobFileName() const;
    // Lets go of the index files read so far, so that the next use reads
    // them again (after they were rebuilt).
    void forgetIndexFiles() const;
    // Records whose secondary-index key starts with values, in index order.
    std::vector<int> findByIndex(const QString &index, const QList<Variant> &values) const;

    // Reads the file again (after it was written).
    void reload();

private:
    struct Data;
    struct ChainWalk;
    class ReadAhead;
    void open();
    // The walk over the chain of data blocks: begun by opening, one block
    // at a time (false once the chain ends or is damaged), ended by
    // comparing what it found with the header.
    void beginWalk() const;
    bool walkBlock() const;
    void endWalk() const;
    void walkBlocks() const;
    // Walking as read: on to record's block and the rest of its run (false
    // when the chain ends before record), or to the chain's end.
    bool walkTo(int record) const;
    void walkAll() const;
    void checkIntact() const;
    [[noreturn]] void recordOutOfRange(int record) const;
    // Reading the file in place, a scan lets go of the pages it has passed
    // (see noteWindow), so that the memory it holds does not grow with the table.
    const unsigned char *recordAt(int record) const
    {
        const std::uint32_t offset = m_rows.offsets[record];
        if (m_rows.map) {
            if (qint64(offset >> WindowShift) != m_rows.window) [[unlikely]]
                noteWindow(qint64(offset >> WindowShift), m_rows.readsInWindow >= m_rows.scanReads);
            ++m_rows.readsInWindow;
        }
        if (m_rows.blockCopies != 0) [[unlikely]]
            return copiedRecordAt(offset);
        return m_rows.base + offset;
    }
    // The record a copyRecord outside the run copies: from a new run when
    // the scan goes forward past the run, else in place.
    const unsigned char *recordToCopy(int record) const;
    // Reads the run of blocks from the one holding offset; null when the
    // file no longer holds them (raises when it was cut).
    const unsigned char *readRun(std::uint32_t offset) const;
    // The runs a scan reads, which a walk as read reads too.
    ReadAhead &scanRuns() const;
    // What runs holds now as the run the table's reads are served from.
    void noteRun(const ReadAhead &runs) const;
    // Forgets the run, reading no other until the scan has passed its end.
    void dropRun() const { m_rows.runStart = m_rows.runEnd; }
    // The record at offset in the copy of its block, if any, else in place.
    const unsigned char *copiedRecordAt(std::uint32_t offset) const;
    // The copy of the block that holds offset, made from the file when there is none.
    unsigned char *copyBlock(qint64 offset) const;
    void copyBlocks(qint64 offset, qint64 length) const;
    // The reader reached window; scanned: it read the window it leaves as a
    // scan does, a good many records of it rather than one here and there.
    void noteWindow(qint64 window, bool scanned) const;
    // m_rows as d now holds the records.
    void noteRows() const;
    const ParadoxKeyIndex &keyIndex() const;
    const ParadoxTable &indexFile(const QString &index) const;
    int recordOfIndexEntry(const ParadoxTable &indexFile, int entry) const;
    // Empty when indexFile holds one entry per row, each like its row;
    // otherwise why not. order gets the records in the index's order.
    QString followIndex(const ParadoxTable &indexFile, std::vector<int> &order) const;
    QByteArray encodeKey(const QList<Variant> &keyValues) const;

    std::unique_ptr<Data> d;
    // Where the records are, copied from d by noteRows (after opening, and
    // when the table holds its rows): what reading a record needs, in
    // reach of the code compiled in place.
    struct Rows
    {
        const unsigned char *base = nullptr; // the file's bytes
        const std::uint32_t *offsets = nullptr;
        unsigned count = 0;
        int recordSize = 0;
        const ParadoxFileMap *map = nullptr; // when read in place
        // Blocks copied aside (see holdRows), read in place otherwise.
        unsigned blockCopies = 0;
        // The 2 MB window of the mapping read last (see noteWindow); -1 before
        // any; and the records read in it since the reader came to it.
        qint64 window = -1;
        unsigned readsInWindow = 0;
        // Reads in a window that make a reader leaving it a scan: half the
        // records it holds. A reader in no order (a search, an index's
        // order, even one going through the file once for each value of
        // its first field) reads a few here and there before it jumps.
        unsigned scanReads = 0;
        // Read in place holding no rows: a scan reads runs of blocks with
        // pread into run, the file's bytes [runStart, runEnd). Through the
        // mapping, each page costs a fault and its memory is reached cold,
        // several times what reading the same bytes costs.
        bool readsRuns = false;
        const unsigned char *run = nullptr;
        std::uint32_t runStart = 0;
        std::uint32_t runEnd = 0;
        // Offset of the record copyRecord copied last, for telling a scan going forward.
        std::uint32_t lastCopied = 0;
        // The record read last from a run, for telling a scan going down the chain.
        int lastInRun = -1;
        // Opened to walk as read, before the walk's end: count is the records found so far.
        bool walking = false;
    };
    static constexpr int WindowShift = 21;
    // How far ahead of the record it reads a pass over the file asks for
    // the bytes it reads next: the hardware's own look-ahead stops at each
    // page, and a table's pages lie anywhere in memory.
    static constexpr int PrefetchAhead = 4096;
    // Asks for the 128 bytes PrefetchAhead after bytes: a hint, which never
    // faults, wherever it points.
    static void prefetchAhead(const unsigned char *bytes)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(bytes) + PrefetchAhead;
        __builtin_prefetch(reinterpret_cast<const void *>(at));
        __builtin_prefetch(reinterpret_cast<const void *>(at + 64));
    }
    mutable Rows m_rows;
};

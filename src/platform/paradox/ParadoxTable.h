#pragma once
// Read access to one Paradox table file (.db; also .px and secondary index
// files, which share its layout). Opening maps a large file into memory
// (a small one, or a protected table, which is decrypted, is read into
// memory instead) and walks the chain of data blocks once, remembering
// where each record is: reading record i afterwards costs the same for
// every i. Values are decoded when read. Read in place, rows show what the
// file holds now, until holdRows() or replaceRecord() makes the table keep
// its own copy; a file cut by another program meanwhile makes every later
// read raise EDatabaseError naming it, rather than read what is no longer
// there. Raises EDatabaseError naming the file for a missing
// file or one whose header cannot be read. A damaged chain of data blocks
// (a block past the end of the file or cut by it, a chain that loops, a
// block whose record count cannot be, a header whose record count
// disagrees with the blocks) is read up to the damage: every whole record
// before it is read, damage() says what is wrong and where, and the damage
// goes to the error log (DiagnosticLog). Such a table is never written
// (see ParadoxRecordWriter). Opening first finishes a restructure killed
// while moving its files into place (see ParadoxRestructure).
#include "ParadoxField.h"
#include "ParadoxHeader.h"
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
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
    // The fields the index file sorts on, in order; Paradox appends the
    // primary key fields to the indexed ones.
    QStringList fields;
};

class ParadoxTable
{
public:
    explicit ParadoxTable(const QString &path);
    // name may omit ".db"; the file is matched without regard to case.
    ParadoxTable(const QString &folder, const QString &name);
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
    int recordCount() const;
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
    // The same bytes into out, in its own memory when it has the size.
    void copyRecord(int record, QByteArray &out) const;
    // The same bytes in place (header().recordSize of them), valid until
    // the next reload or replaceRecord.
    const char *recordData(int record) const;
    // From now on the table keeps the rows as they are now, whatever the
    // file becomes: what a writer compares its posts with (a copy of the
    // file in memory). Raises EDatabaseError when the file was cut.
    void holdRows() const;
    // Takes bytes as the record's stored bytes: what this program has just
    // written in place (see ParadoxRecordWriter), so that the row reads back
    // without reading the file again. The file is not touched.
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
    // Raises EDatabaseError when there is no such index, or when it names a
    // record the table does not have (an index not kept up to date).
    std::vector<int> recordsInIndexOrder(const QString &index) const;
    // Records whose secondary-index key starts with values, in index order.
    std::vector<int> findByIndex(const QString &index, const QList<Variant> &values) const;

    // Reads the file again (after it was written).
    void reload();

private:
    struct Data;
    void open();
    void walkBlocks();
    void checkIntact() const;
    const unsigned char *recordAt(int record) const;
    void noteWindow(qint64 window) const;
    const ParadoxKeyIndex &keyIndex() const;
    const ParadoxTable &indexFile(const QString &index) const;
    int recordOfIndexEntry(const ParadoxTable &indexFile, int entry) const;
    QByteArray encodeKey(const QList<Variant> &keyValues) const;

    std::unique_ptr<Data> d;
};

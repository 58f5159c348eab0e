#pragma once
// The platform's table dataset over one Paradox table of a folder.
// DatabaseName is the folder, TableName the table (".db" optional, matched
// without regard to case). Rows come in the order of the current index: the
// primary key when IndexName and IndexFieldNames are empty (file order for a
// table without key), a secondary index named by IndexName, or the index
// whose leading fields IndexFieldNames lists. Key searches and ranges work
// on the current index by binary search.
//
// Rows are only updated: Edit/Post rewrites the changed fields in place
// through ParadoxRecordWriter (key and indexed fields, memos, blobs and BCD
// are refused with nothing written); Insert, Append and Delete are refused.
// A post is refused too when another program changed the row since it was
// read, or holds the table (see ParadoxLockCheck).
//
// Each post is on the disk before Post returns (one flush per post, about
// 5 ms on a virtual disk). A long run of posts goes between BeginPostBatch
// and EndPostBatch instead: its posts share one write session and reach the
// file (most of them) and the disk together at EndPostBatch. Within the
// session the lock files are read before one post in
// ParadoxRecordWriter::LockCheckInterval, and an edit
// starts from the row as this dataset holds it rather than from the file
// (no other writer of this program can change it meanwhile; a change by
// another program makes the post fail). When a program is seen using the
// table during a batch, the batch's posts not yet written are abandoned
// (none reaches the file, see ParadoxRecordWriter) and the table is read
// again, so that its rows show what the file holds.
#include "ParadoxField.h"
#include "ParadoxRecordWriter.h"
#include "ParadoxValueCodec.h"
#include "platform/data/TKeyedDataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

class ParadoxTable;
class TDataSource;
class TTableMasterLink;

class TTable : public TKeyedDataSet
{
    DECLARE_CLASS(TTable, TKeyedDataSet)
public:
    TTable();
    ~TTable() override;

    // Only while closed.
    const QString &DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &folder);
    const QString &TableName() const { return m_tableName; }
    void SetTableName(const QString &name);
    // Kept for the callers that name a session; the folder alone decides.
    const QString &SessionName() const { return m_sessionName; }
    void SetSessionName(const QString &name) { m_sessionName = name; }
    // Only while closed. An exclusive open is refused when the lock files
    // say another program uses the table (see ParadoxLockCheck); a
    // restructure asks for one.
    bool Exclusive() const { return m_exclusive; }
    void SetExclusive(bool exclusive);
    // The Paradox file under the open table; nullptr while closed.
    const ParadoxTable *ParadoxFile() const { return m_table.get(); }
    // The passwords of the session the table names, for what writes it.
    QStringList SessionPasswords() const;
    // Whether the folder holds the table's file (".db" when TableName has
    // no extension), matched without regard to case; nothing is opened.
    bool Exists() const;

    // IndexName: a secondary index by its name or file name ("CUSTOMER.X06"),
    // empty for the primary key; IndexFieldNames: leading fields of the
    // primary key or of a secondary index.
    // The fields of the current index (a secondary index ends with the
    // primary key fields); empty for file order.
    std::vector<TField *> IndexFields() const;

    // Starts a batch of posts (only while open): until EndPostBatch the table
    // file stays locked against other writers of this program, and posts are
    // held by the writer, most of them until EndPostBatch, so a killed
    // process or a system crash may lose those not yet flushed (each one
    // whole or absent, see ParadoxRecordWriter); other readers of the file
    // see them once written.
    void BeginPostBatch();
    // Flushes the batch's posts to the disk and ends it; raises
    // EDatabaseError when the system reports a failure. Closing the table
    // ends a batch too, flushing without reporting a failure.
    void EndPostBatch();
    // Flushes the batch's posts to the disk and goes on with the batch (and
    // its lock); raises EDatabaseError as EndPostBatch does.
    void FlushPostBatch();
    bool InPostBatch() const { return m_inPostBatch; }
    // Raises EDatabaseError, before anything is written, when no post could
    // be written to the table: in use by another program, damaged,
    // read-only or not writable by this user, password-protected with a
    // password its session does not hold, one of its files a symbolic link.
    // Only while open. The first call checks its maintained indexes and
    // rebuilds those that disagree with its rows (see ParadoxRecordWriter).
    void CheckWritable();
    // Posts of this table since it was opened, less those a batch abandoned.
    int PostCount() const { return m_postCount; }

    // --- master/detail: rows whose leading fields of the current index equal
    // the MasterFields of the master's current row (";"-separated, in index
    // order). Without an open master every row shows. The source is not
    // owned; freeing it unlinks the table, which then shows every row.
    TDataSource *MasterSource() const;
    void SetMasterSource(TDataSource *source);
    const QString &MasterFields() const { return m_masterFields; }
    void SetMasterFields(const QString &fieldNames);

    bool BookmarkValid(const TBookmark &bookmark) const override;
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return m_table != nullptr; }
    void InternalInitFieldDefs() override;
    TGetResult InternalGetRecord(RecordBuffer &buffer, TGetMode mode) override;
    bool InternalGetNextOver(RecordBuffer &buffer, bool &read) override;
    void InternalSetToRecord(const RecordBuffer &buffer) override;
    void InternalGotoBookmark(const TBookmark &bookmark) override;
    // Reads the row again from the file, so the edit starts from what is
    // stored now (not within a batch's write session, see above).
    void InternalEdit() override;
    void InternalPost() override;
    void InternalDelete() override;
    void InternalRefresh() override;
    // Refuses inserts and deletes before the dataset or its handlers change anything.
    void checkInsertDelete(TDataSetEventKind kind) override;

private:
    // A key as the index compares it.
    struct KeyState
    {
        // The assigned leading fields as stored, one after the other.
        QByteArray bytes;
        int fieldCount = 0; // how many leading fields bytes holds
        // False when a text holds a character the table's code page lacks:
        // no stored key can equal it, though it still orders (as "?").
        bool representable = true;
    };

    void checkClosed() const;
    // The writer of the table, with the passwords its session holds.
    void openWriter();
    // The records in the order of a secondary index (its file name). One
    // that cannot be followed is rebuilt when the table may be written, and
    // otherwise gives an empty order (the table's own is then used), each
    // with a line in the error log.
    std::vector<int> followSecondaryIndex(const QString &index);
    // Fills m_order and m_keyFields for the current IndexName / IndexFieldNames.
    void selectIndex() override;
    int indexFieldCount() const override { return int(m_keyFields.size()); }
    int rowCount() const override { return m_fileOrder ? m_recordCount : int(m_order.size()); }
    int recordAt(int rank) const { return m_fileOrder ? rank : m_order[size_t(rank)]; }
    // -1 for a record the current index does not hold.
    int rankOfRecord(int record) const { return m_fileOrder ? record : m_rankOf[size_t(record)]; }
    // Sign of the comparison of record's key with key (on key's fields only).
    int compareKey(int record, const KeyState &key) const;
    void setKeyBytes(KeyState &key, const std::vector<QByteArray> &fields) const;
    // Tries the row after the current one before a binary search.
    int lowerBound(KeyKind kind) const override;
    int upperBound(KeyKind kind) const override;
    int searchKey(const KeyState &key, bool orEqual) const;
    void buildKeyPrefixes() const;
    Variant storedValue(int record, int field) const;
    // The row's bytes into buffer, its data fields left to be decoded when read.
    void readRecord(int record, RecordBuffer &buffer) const;
    void decodeField(RecordBuffer &buffer, int index) const override;
    // Any field, read through the table (whose errors name the record).
    void decodeFieldThroughTable(RecordBuffer &buffer, int index) const;
    bool readPendingNumber(const RecordBuffer &buffer, int index, StoredNumber &out) const override;
    // Whether buffer holds a row read from the table, with its record, and
    // index is a field read from it: what reading a pending field needs.
    bool pendingRowOf(const RecordBuffer &buffer, int index, int &record) const;
    // The same without the record, which only an error names: the table
    // field read at index, or null.
    const ParadoxField *pendingField(const RecordBuffer &buffer, int index) const;
    // The row's bytes as buffer read them, or else as the table holds them.
    const char *rowBytes(const RecordBuffer &buffer, int record) const;
    void readRowAt(int rank, RecordBuffer &buffer) const override;
    // The dataset's data fields as (buffer index, table field), listed on
    // the first read after opening: fields do not change while open.
    const std::vector<std::pair<int, int>> &dataFields() const;
    // Never finds a key the table's code page cannot hold.
    int rankOfKey(int lo, int hi) const override;
    // Looked up once per index and field list.
    const std::vector<TField *> &keyFieldObjects() const override;
    QString keyFieldName(int i) const override;
    // The key encoded as the table stores its fields.
    void prepareKey(KeyKind kind) override;
    void setCursor(int rank) override;
    static TBookmark bookmarkOf(int record);
    static void setBookmark(RecordBuffer &buffer, int record);
    bool recordOf(const TBookmark &bookmark, int &record) const
    {
        if (!m_table || bookmark.size() != sizeof record)
            return false;
        std::memcpy(&record, bookmark.constData(), sizeof record);
        return record >= 0 && record < m_recordCount && rankOfRecord(record) >= 0;
    }
    int rankOf(const TBookmark &bookmark) const override;
    QString nativeTableName() const;
    // After a refusal: when the writer abandoned posts since it had
    // lostBefore of them, the table is read again (see above).
    void forgetLostPosts(int lostBefore);

    QString m_databaseName;
    QString m_tableName;
    QString m_sessionName;
    bool m_exclusive = false;
    std::unique_ptr<ParadoxTable> m_table; // holds the rows as this dataset posted them
    // The current index's order is the file's own (no key, or records
    // stored in key order, as usual): record r at rank r, no arrays kept.
    bool m_fileOrder = false;
    int m_recordCount = 0;
    std::vector<int> m_order;  // otherwise record numbers in the current index's order
    std::vector<int> m_rankOf; // and record number -> rank in m_order
    std::vector<int> m_keyFields; // table field numbers of the current index
    // Offset in the record of the current index's first field when its
    // fields follow one another there (the primary key), else -1: a key
    // then compares with one memcmp.
    int m_keyRunOffset = -1;
    mutable std::vector<TField *> m_keyFieldObjects;
    mutable std::vector<std::pair<int, int>> m_dataFields;
    mutable bool m_dataFieldsKnown = false;
    // What readRecord leaves pending in a buffer (its data fields), and the
    // table field of each buffer index (-1 for the others); with m_dataFields.
    mutable std::vector<char> m_pendingRow;
    mutable std::vector<int> m_tableFieldOf;
    // By buffer index, the table field's definition (for the others, a
    // field of no type a value is read from), and the size of a record:
    // what reading a pending field from a buffer's bytes needs.
    mutable std::vector<ParadoxField> m_storedFieldOf;
    mutable int m_rowSize = 0;
    // By buffer index, where a number lies in the row and how it reads
    // (NumberLayout::None for text and the other fields).
    struct StoredNumberAt
    {
        int offset = 0;
        ParadoxValueCodec::NumberLayout layout = ParadoxValueCodec::NumberLayout::None;
    };
    mutable std::vector<StoredNumberAt> m_numberAt;
    // By rank: the first 8 bytes of the row's key fields, big-endian, so
    // that most steps of a key search stay in this array; built by the first search.
    mutable std::vector<std::uint64_t> m_keyPrefix;
    int m_rank = 0;
    KeyState m_keys[3];
    bool m_inPostBatch = false;
    // From the first post until closing; its write session lasts one post,
    // or a batch from its first post to EndPostBatch.
    std::unique_ptr<ParadoxRecordWriter> m_writer;
    int m_postCount = 0;
    bool m_editKept = false; // the edit under way began here, on the row it posts to
    // The row last posted, which the active buffer holds as now stored, so
    // that reading it just after the post decodes nothing.
    mutable int m_postedRecord = -1;
    // A post's changed fields (buffer index, table field) and their values
    // for the writer, kept between posts so that a post allocates nothing.
    std::vector<std::pair<int, int>> m_changed;
    std::vector<ParadoxRecordWriter::FieldValue> m_changes;
    std::vector<int> m_assigned;

    // --- master/detail (TTableMasterDetail.cpp)
    // Sets the key range to the master's values; false without an open master.
    bool setMasterRange();
    void masterChanged();
    std::unique_ptr<TTableMasterLink> m_masterLink;
    QString m_masterFields;
    std::vector<QByteArray> m_masterKey; // the master values last applied, encoded
};

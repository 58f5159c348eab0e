#pragma once
// The in-memory dataset (client dataset and memory table alike): fields
// defined at run time (FieldDefs.Add, then CreateDataSet), named indexes or
// an index on a field list, ranges, key searches, and clone cursors that
// share the rows. Look-ups and inserts in an index take O(log n).
// Closing the dataset lets go of its rows, as the client dataset does: open
// it again with CreateDataSet (clones keep the rows alive while open).
#include "MemRecordStore.h"
#include "TIndexDefs.h"
#include "TKeyedDataSet.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>

class TMemDataSet : public TKeyedDataSet
{
    DECLARE_CLASS(TMemDataSet, TKeyedDataSet)
public:
    explicit TMemDataSet(TComponent *owner = nullptr);
    ~TMemDataSet() override;

    // Makes an empty store from FieldDefs (or from the data fields when no
    // definition was given) and opens the dataset.
    void CreateDataSet();
    // Deletes every row, without delete events.
    void EmptyDataSet();
    // Whether a clone cursor is open on these rows.
    bool SharesRows() const { return m_store && m_store.use_count() > 1; }
    // Opens this dataset on source's rows. reset: no index, range or filter;
    // keepSettings: keep this dataset's own; otherwise take source's.
    void CloneCursor(TMemDataSet *source, bool reset, bool keepSettings = false);

    TIndexDefs &IndexDefs() { return m_indexDefs; }
    // The fields of the current index (empty for the natural order).
    std::vector<TField *> IndexFields() const;

    // Key searches and ranges are TKeyedDataSet's; these take the values
    // written in place (FindKey({code, ligne})): no vector is made.
    using TKeyedDataSet::FindKey;
    using TKeyedDataSet::FindNearest;
    bool FindKey(std::initializer_list<Variant> keyValues) { return findKey(keyValues.begin(), keyValues.size()); }
    void FindNearest(std::initializer_list<Variant> keyValues) { findNearest(keyValues.begin(), keyValues.size()); }

    bool BookmarkValid(const TBookmark &bookmark) const override;
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return m_open; }
    TGetResult InternalGetRecord(RecordBuffer &buffer, TGetMode mode) override;
    bool InternalGetCurrentOver(RecordBuffer &buffer) override;
    bool InternalGetNextOver(RecordBuffer &buffer, bool &read) override;
    void InternalInitRecord(RecordBuffer &buffer) override;
    void InternalSetToRecord(const RecordBuffer &buffer) override;
    void InternalGotoBookmark(const TBookmark &bookmark) override;
    void InternalPost() override;
    void InternalDelete() override;
    void decodeField(RecordBuffer &buffer, int index) const override;
    bool readPendingNumber(const RecordBuffer &buffer, int index, StoredNumber &out) const override;
    // A post writes the fields an edit assigned; the values before come from the row.
    bool keepsEditOriginals() const override { return false; }

private:
    // A key as the index compares it: its given leading fields as cells.
    struct KeyState
    {
        std::vector<MemRecordStore::Cell> cells;
        int count = 0;
    };

    // Where a data field's value sits: its slot in a record buffer and its store column.
    struct DataSlot
    {
        int buffer;
        int column;
        bool autoInc;
    };

    void checkStore() const;
    const std::vector<DataSlot> &dataSlots() const;
    // By name: raises when the dataset has no field for an index column.
    const std::vector<TField *> &keyFieldObjects() const override;
    QString keyFieldName(int i) const override;
    void selectIndex() override;
    int indexFieldCount() const override { return int(m_index->fields().size()); }
    std::vector<MemIndex::KeyField> keyFieldsOf(const QString &fields, TIndexOptions options,
                                                const QString &descFields, const QString &caseInsFields) const;
    int rowCount() const override { return m_index->size(); }
    bool inRange(std::uint32_t id) const;
    void readRecord(std::uint32_t id, RecordBuffer &buffer) const;
    void readRowAt(int rank, RecordBuffer &buffer) const override;
    void writeRecord(std::uint32_t id, const RecordBuffer &buffer);
    void writeSlots(std::uint32_t id, const RecordBuffer &buffer, const std::vector<DataSlot> &targets);
    // The key as the store's cells.
    void prepareKey(KeyKind kind) override;
    int lowerBound(KeyKind kind) const override;
    int upperBound(KeyKind kind) const override;
    int rankOfKey(int lo, int hi) const override;
    // The row's id is taken at rank.
    void setCursor(int rank) override;
    // The rank of m_id in the current index (where it would go when not in it).
    int rankOfCurrent() const;
    static TBookmark bookmarkOf(std::uint32_t id);
    static bool idOf(const TBookmark &bookmark, std::uint32_t &id);
    int rankOf(const TBookmark &bookmark) const override;

    std::shared_ptr<MemRecordStore> m_store;
    MemIndex *m_index = nullptr;
    bool m_open = false;
    TIndexDefs m_indexDefs;
    std::uint32_t m_id = 0;
    // The rank m_id was last reached at; a hint, checked before use.
    int m_rank = -1;
    // The ranks a few rows were last reached at, by id: a cursor sent back
    // to a row (a bookmark, the record a post left) takes its rank from
    // here, a hint checked like m_rank, rather than searching for it.
    struct RankHint
    {
        std::uint32_t id = ~std::uint32_t(0);
        int rank = -1;
    };
    static constexpr std::uint32_t RankHintMask = 63;
    std::array<RankHint, RankHintMask + 1> m_rankHints;
    void reachedAt(int rank)
    {
        m_rank = rank;
        m_rankHints[m_id & RankHintMask] = {m_id, rank};
    }
    void sentTo(std::uint32_t id)
    {
        const RankHint &hint = m_rankHints[id & RankHintMask];
        if (id != m_id && hint.id == id)
            m_rank = hint.rank;
        m_id = id;
    }
    KeyState m_keys[3];
    // The row rankOfKey found last: moving to its rank takes its id without
    // a second descent, while the index and the rows are as they were.
    struct FoundRow
    {
        const MemIndex *index = nullptr;
        std::uint64_t version = 0;
        int rank = -1;
        std::uint32_t id = 0;
    };
    mutable FoundRow m_found;
    // The ranks a range's ends stand at, while the index and the rows are as
    // they were: every read of a row within the range asks for them.
    struct RangeBound
    {
        const MemIndex *index = nullptr;
        std::uint64_t version = 0;
        int rank = 0;
    };
    mutable RangeBound m_rangeStart;
    mutable RangeBound m_rangeEnd;
    int rangeBound(RangeBound &bound, KeyKind kind, bool upper) const;
    // Whether two keys hold the same cells.
    static bool sameKey(const KeyState &a, const KeyState &b);
    void forgetRangeBounds();
    mutable std::vector<TField *> m_indexFields;
    // Fields are fixed while the dataset is open: built on first use after opening.
    mutable std::vector<DataSlot> m_slots;
    // By field index: the field's place in m_slots, -1 for a field with no value in the store.
    mutable std::vector<int> m_slotOfField;
    // A row read is a copy of its bytes, its fields decoded when first read
    // (decodeField): the pending marks of such a read, by field index, and
    // the slots read at once (long texts, which the bytes do not hold).
    mutable std::vector<char> m_pendingRow;
    mutable std::vector<DataSlot> m_eagerSlots;
    // The slots an edit assigned, kept to reuse their memory.
    std::vector<DataSlot> m_edited;
    // What an edit's post puts back when a write fails: the row's bytes
    // before it, and the long texts it assigned (the bytes hold no text of
    // theirs that outlives the write), by the place in m_edited.
    std::vector<std::byte> m_rowBefore;
    std::vector<Variant> m_editedBefore;
    // By store column: whether a keyed index orders rows by it, noted for
    // m_keyColumnsFor keyed indexes (none noted: -1).
    bool isKeyColumn(int column) const
    {
        if (m_keyColumnsFor != std::ptrdiff_t(m_store->keyedIndexCount())) [[unlikely]]
            noteKeyColumns();
        return m_keyColumn[size_t(column)];
    }
    void noteKeyColumns() const;
    mutable std::vector<char> m_keyColumn;
    mutable std::ptrdiff_t m_keyColumnsFor = -1;
    mutable bool m_slotsReady = false;
    mutable const MemIndex *m_indexFieldsFor = nullptr;
};

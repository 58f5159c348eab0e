#pragma once
// The in-memory dataset (client dataset and memory table alike): fields
// defined at run time (FieldDefs.Add, then CreateDataSet), named indexes or
// an index on a field list, ranges, key searches, and clone cursors that
// share the rows. Look-ups and inserts in an index take O(log n).
// Closing the dataset lets go of its rows, as the client dataset does: open
// it again with CreateDataSet (clones keep the rows alive while open).
#include "MemRecordStore.h"
#include "TDataSet.h"
#include "TIndexDefs.h"

#include <initializer_list>
#include <memory>

class TMemDataSet : public TDataSet
{
    DECLARE_CLASS(TMemDataSet, TDataSet)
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
    const QString &IndexName() const { return m_indexName; }
    void SetIndexName(const QString &name);
    const QString &IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &fieldNames);
    // The fields of the current index (empty for the natural order).
    std::vector<TField *> IndexFields() const;

    // --- key searches on the current index
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();
    bool FindKey(const std::vector<Variant> &keyValues);
    void FindNearest(const std::vector<Variant> &keyValues);
    // The same with the values written in place (FindKey({code, ligne})): no vector is made.
    bool FindKey(std::initializer_list<Variant> keyValues);
    void FindNearest(std::initializer_list<Variant> keyValues);

    // --- ranges on the current index (partial keys compare on their fields)
    void SetRangeStart();
    void SetRangeEnd();
    void EditRangeStart();
    void EditRangeEnd();
    void ApplyRange();
    void CancelRange();
    void SetRange(const std::vector<Variant> &startValues, const std::vector<Variant> &endValues);
    bool RangeActive() const { return m_rangeActive; }

    int RecordCount() const override;
    int RecNo() const override;
    void SetRecNo(int value) override;
    bool BookmarkValid(const TBookmark &bookmark) const override;
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return m_open; }
    void InternalFirst() override;
    void InternalLast() override;
    TGetResult InternalGetRecord(RecordBuffer &buffer, TGetMode mode) override;
    void InternalSetToRecord(const RecordBuffer &buffer) override;
    void InternalGotoBookmark(const TBookmark &bookmark) override;
    void InternalPost() override;
    void InternalDelete() override;
    void PostKeyBuffer(bool commit) override;

private:
    enum class Position { BeforeFirst, AfterLast, OnRecord, BeforeRecord };
    enum KeyKind { KeyLookup = 0, KeyRangeStart = 1, KeyRangeEnd = 2 };
    struct KeyState
    {
        RecordBuffer buffer;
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
    const std::vector<TField *> &indexFieldList() const;
    void selectIndex();
    std::vector<MemIndex::KeyField> keyFieldsOf(const QString &fields, TIndexOptions options,
                                                const QString &descFields, const QString &caseInsFields) const;
    // Rank bounds [lo, hi) of the cursor's rows in the current index.
    void bounds(int &lo, int &hi) const;
    bool inRange(std::uint32_t id) const;
    void readRecord(std::uint32_t id, RecordBuffer &buffer) const;
    void writeRecord(std::uint32_t id, const RecordBuffer &buffer);
    void beginKey(KeyKind kind, bool clear);
    // Converts the key buffer's assigned leading fields to cells.
    void prepareKey(KeyState &key) const;
    // SetKey, then the key values through the index fields.
    void setKeyValues(const Variant *values, std::size_t count);
    void gotoRank(int rank);
    // id: the row at rank, when the caller has it.
    void gotoRank(int rank, std::uint32_t id);
    // The rank of m_id in the current index (where it would go when not in it).
    int rankOfCurrent() const;
    static TBookmark bookmarkOf(std::uint32_t id);
    static bool idOf(const TBookmark &bookmark, std::uint32_t &id);
    int countAccepted(int fromRank, int toRank) const;

    std::shared_ptr<MemRecordStore> m_store;
    MemIndex *m_index = nullptr;
    bool m_open = false;
    TIndexDefs m_indexDefs;
    QString m_indexName;
    QString m_indexFieldNames;
    Position m_position = Position::BeforeFirst;
    std::uint32_t m_id = 0;
    // The rank m_id was last reached at; a hint, checked before use.
    int m_rank = -1;
    KeyState m_keys[3];
    KeyKind m_keyKind = KeyLookup;
    bool m_rangeActive = false;
    mutable std::vector<TField *> m_indexFields;
    // Fields are fixed while the dataset is open: built on first use after opening.
    mutable std::vector<DataSlot> m_slots;
    mutable bool m_slotsReady = false;
    mutable const MemIndex *m_indexFieldsFor = nullptr;
};

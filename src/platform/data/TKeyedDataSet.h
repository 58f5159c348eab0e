#pragma once
// The core of the datasets whose rows come in the order of a current index,
// counted by rank (the table and the in-memory dataset): the choice of the
// index, the key buffers that SetKey, EditKey and a range's two ends fill,
// the key searches and ranges on that index, and the counts and positions
// a range bounds. A descendant keeps each key in the form its index
// compares, searches its index and moves its cursor by rank (the private
// hooks below).
#include "TDataSet.h"

#include <vector>

class TKeyedDataSet : public TDataSet
{
    DECLARE_CLASS(TKeyedDataSet, TDataSet)
public:
    // The current index by its name, or by its leading fields (";"-separated):
    // setting one clears the other; both empty stand for the default order.
    const QString &IndexName() const { return m_indexName; }
    void SetIndexName(const QString &name);
    const QString &IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &fieldNames);

    // --- key searches on the current index (leading fields may be left unset)
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();
    bool FindKey(const std::vector<Variant> &keyValues);
    // The same with the values where they are (the fields of another
    // dataset's row, say): a search per row then copies none of them.
    bool FindKey(const std::vector<const Variant *> &keyValues);
    void FindNearest(const std::vector<Variant> &keyValues);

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

protected:
    enum KeyKind { KeyLookup = 0, KeyRangeStart = 1, KeyRangeEnd = 2 };
    // What rankOfKey may answer when it found the row without working out
    // its rank: setCursor then goes to the row it found.
    static constexpr int UnrankedRow = 0x7FFFFFFF;
    // Where the cursor is. BeforeRecord: at the place of a row just deleted,
    // so that its follower comes next.
    enum class Position { BeforeFirst, AfterLast, OnRecord, BeforeRecord };

    explicit TKeyedDataSet(TComponent *owner = nullptr);

    void InternalFirst() override;
    void InternalLast() override;
    void PostKeyBuffer(bool commit) override;

    // --- for descendants
    // Set by InternalFirst and InternalLast, by the descendant otherwise.
    Position m_position = Position::BeforeFirst;
    // Sets both names; while open, follows them (keeping the former index
    // when none answers), drops the range and stays on the current row.
    void changeIndex(const QString &name, const QString &fieldNames);
    RecordBuffer &keyBuffer(KeyKind kind) { return m_keyBuffers[kind].buffer; }
    // Ranks [lo, hi) of the rows the range lets through.
    void bounds(int &lo, int &hi) const;
    // Moves to the row at rank, between the scroll events.
    void gotoRank(int rank);
    void setRangeActive(bool active) { m_rangeActive = active; }
    // The range of source, keys and state, as this dataset's.
    void takeRange(const TKeyedDataSet &source);
    // After the index or the fields changed: the key buffers' values may sit
    // anywhere, as far as a search knows.
    void keyFieldsMoved();
    // FindKey and FindNearest on values one after the other.
    bool findKey(const Variant *values, std::size_t count);
    void findNearest(const Variant *values, std::size_t count);

private:
    // --- supplied by descendants (for the core alone to call)
    // Follows IndexName and IndexFieldNames; raises when no index answers them.
    virtual void selectIndex() = 0;
    // How many fields the current index has (none: key searches are refused).
    virtual int indexFieldCount() const = 0;
    // The dataset's fields of the current index, in its order: null where
    // the dataset has no field for one, unless the descendant raises then.
    virtual const std::vector<TField *> &keyFieldObjects() const = 0;
    // The name of the current index's field i, for the message when the dataset lacks it.
    virtual QString keyFieldName(int i) const = 0;
    // Takes the leading assigned fields of keyBuffer(kind) as the key kind
    // (its fields up to the first left unset), in the form the index compares.
    virtual void prepareKey(KeyKind kind) = 0;
    // Rows in the current index: ranks run from 0 to rowCount() - 1.
    virtual int rowCount() const = 0;
    // The first rank whose row is not below the prepared key kind (0 for a
    // key without fields), or above it (rowCount() for a key without fields).
    virtual int lowerBound(KeyKind kind) const = 0;
    virtual int upperBound(KeyKind kind) const = 0;
    // The first rank in [lo, hi) whose row has the prepared lookup key, or -1
    // (or UnrankedRow).
    virtual int rankOfKey(int lo, int hi) const = 0;
    // Puts the cursor on the row at rank.
    virtual void setCursor(int rank) = 0;
    // The rank of the row a bookmark names, -1 when it names none.
    virtual int rankOf(const TBookmark &bookmark) const = 0;
    // Reads the row at rank into buffer (its data fields and bookmark).
    virtual void readRowAt(int rank, RecordBuffer &buffer) const = 0;

    struct KeyBuffer
    {
        RecordBuffer buffer;
        // The buffer holds values at the key fields' places only (as FindKey
        // writes it), so a search need not clear the other places.
        bool keyFieldsOnly = false;
    };

    void beginKey(KeyKind kind, bool clear);
    // Sizes a key's buffer to the fields, or empties it when clear is set.
    void resetKeyBuffer(KeyBuffer &key, bool clear) const;
    // FindKey's key written without SetKey when nothing would see the difference.
    bool writeKeyAsGiven(KeyBuffer &key, const std::vector<const Variant *> &values);
    // SetRange's two keys by writeKeyAsGiven, prepared: false when it cannot.
    bool setRangeAsGiven(const std::vector<Variant> &startValues, const std::vector<Variant> &endValues);
    // GotoKey once the key is prepared.
    bool gotoKey();
    // FindKey by writeKeyAsGiven: false when it cannot, found otherwise.
    bool findAsGiven(const std::vector<const Variant *> &values, bool &found);
    void assignKeyFields(const Variant *values, std::size_t count);
    int countAccepted(int fromRank, int toRank) const;

    QString m_indexName;
    QString m_indexFieldNames;
    KeyBuffer m_keyBuffers[3];
    KeyKind m_keyKind = KeyLookup;
    bool m_rangeActive = false;
    std::vector<const Variant *> m_keyValueRefs; // FindKey's values, kept between searches
};

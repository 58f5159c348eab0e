#pragma once
// One sort order over the rows of a MemRecordStore: key fields (column,
// descending, case-insensitive), ties broken by row id so every row has one
// place. With no key field the order is the store's natural order; while
// rows have only been added at its end, that order is the rows' ids in turn
// and keeps no entries.
// A row added out of order to an index without a unique key waits in a list
// of its own until the order is next read: rows added by the thousand are
// then merged in one pass, not placed one by one in memory reached at random.
#include "MemKeyHash.h"
#include "PendingEntries.h"
#include "RecordOrder.h"

#include <QString>
#include <cstdint>
#include <vector>

class MemRecordStore;

class MemIndex
{
public:
    struct KeyField
    {
        int column;
        bool descending;
        bool caseInsensitive;
        bool operator==(const KeyField &) const = default;
    };

    MemIndex(MemRecordStore &store, std::vector<KeyField> fields, bool unique);

    const std::vector<KeyField> &fields() const { return m_fields; }
    bool unique() const { return m_unique; }
    const RecordOrder &order() const
    {
        settle();
        writeIdEntries();
        return m_order;
    }
    int size() const
    {
        return m_byId ? m_byIdCount : m_order.size() + static_cast<int>(m_pending.size());
    }
    std::uint32_t at(int rank) const
    {
        if (m_byId)
            return static_cast<std::uint32_t>(rank);
        settle();
        return m_order.at(rank);
    }

    // Rank of a row in the index; for a row not in it, where it would go.
    int rankOf(std::uint32_t id) const;
    // Raises EDatabaseError "Violation de clé" when a unique key is taken.
    void insert(std::uint32_t id);
    void remove(std::uint32_t id);
    void rebuild(const std::vector<std::uint32_t> &liveIds);
    void clear()
    {
        m_pending.clear();
        m_order.clear();
        m_byId = m_fields.empty();
        m_byIdCount = 0;
        dropHash();
    }

    // Key comparisons over the first count key fields; key holds one value
    // per key field already converted (MemRecordStore::toCell).
    // from: the number of leading key fields already known to be equal.
    template <class Cells>
    int compareKey(std::uint32_t id, const Cells &key, int count, int from = 0) const;
    template <class Cells>
    std::uint64_t keyPrefix(const Cells &key) const;
    // First rank whose key is >= key (lowerBound) or > key (upperBound) on count fields.
    template <class Cells>
    int lowerBound(const Cells &key, int count) const
    {
        if (count <= 0 || m_fields.empty())
            return 0;
        settle();
        const KeySummary k = summaryOf(key, count);
        return m_order.partitionPoint(
            k.prefix, [&](const RecordOrder::Entry &e) { return compareEntryToKey(e, k, key, count) < 0; });
    }
    // lowerBound, also telling whether the entry found has key on its count
    // fields: the key's summaries are made once for both.
    template <class Cells>
    int find(const Cells &key, int count, const RecordOrder::Entry *&entry, bool &matches) const
    {
        settle();
        if (count <= 0 || m_fields.empty()) {
            writeIdEntries();
            entry = m_order.size() > 0 ? &m_order.entryAt(0) : nullptr;
            matches = entry != nullptr;
            return 0;
        }
        const KeySummary k = summaryOf(key, count);
        const int rank = m_order.partitionPoint(
            k.prefix, [&](const RecordOrder::Entry &e) { return compareEntryToKey(e, k, key, count) < 0; }, &entry);
        if (!entry) {
            matches = false;
            return rank;
        }
        // The caller most likely reads the row next: its memory comes meanwhile.
        prefetchRow(entry->id);
        matches = compareEntryToKey(*entry, k, key, count) == 0;
        return rank;
    }
    template <class Cells>
    int upperBound(const Cells &key, int count) const
    {
        if (count <= 0 || m_fields.empty())
            return size();
        settle();
        const KeySummary k = summaryOf(key, count);
        return m_order.partitionPoint(
            k.prefix, [&](const RecordOrder::Entry &e) { return compareEntryToKey(e, k, key, count) <= 0; });
    }
    // lowerBound, searched from a rank near it (a row the cursor is on, say):
    // the ranks on the side the row at hint says are tried at doubling
    // distances, then halved, so a row near its range's start costs a few
    // comparisons. Any hint gives the same rank; one outside the order
    // searches the whole order.
    template <class Cells>
    int lowerBoundNear(int hint, const Cells &key, int count) const
    {
        if (count <= 0 || m_fields.empty())
            return 0;
        settle();
        if (hint < 0 || hint >= m_order.size())
            return lowerBound(key, count);
        const KeySummary k = summaryOf(key, count);
        return firstRankFrom(hint, [&](int rank) { return compareEntryToKey(m_order.entryAt(rank), k, key, count) >= 0; });
    }
    // upperBound, searched from a rank near it, as lowerBoundNear.
    template <class Cells>
    int upperBoundNear(int hint, const Cells &key, int count) const
    {
        if (count <= 0 || m_fields.empty())
            return size();
        settle();
        if (hint < 0 || hint >= m_order.size())
            return upperBound(key, count);
        const KeySummary k = summaryOf(key, count);
        return firstRankFrom(hint, [&](int rank) { return compareEntryToKey(m_order.entryAt(rank), k, key, count) > 0; });
    }
    // Whether the entry's row has key on its first count fields.
    template <class Cells>
    bool keyMatches(const RecordOrder::Entry &e, const Cells &key, int count) const
    {
        if (count <= 0 || m_fields.empty())
            return true;
        return compareEntryToKey(e, summaryOf(key, count), key, count) == 0;
    }
    // The first row in this order whose whole key (count is the number of
    // key fields) is key, or MemKeyHash::NoRow. False when this index cannot
    // tell so (a float, or a text compared without regard to case, among its
    // fields; a partial key): the caller then searches the order. The
    // look-ups it keeps are made on the first call.
    template <class Cells>
    bool findWhole(const Cells &key, int count, std::uint32_t &id) const;
    // The entry prefix of a row: its natural-order number, or its first key.
    std::uint64_t prefixOf(std::uint32_t id) const;
    // The row's entry: prefix, id and the summary of its second key.
    RecordOrder::Entry entryOf(std::uint32_t id) const;
    // After the store renumbered its natural order.
    void refreshPrefixes();
    // True when two rows with this entry prefix have equal first keys.
    bool prefixDecides(std::uint64_t p) const;
    // Full order of two rows, id last; from as in compareKey.
    int compareRows(std::uint32_t a, std::uint32_t b, int from = 0) const;
    bool sameKey(std::uint32_t a, std::uint32_t b) const;

private:
    // The first rank at which reached holds (n when none), reached being
    // false then true along the order: searched outward from hint at
    // doubling distances, then halved.
    template <class Reached>
    int firstRankFrom(int hint, const Reached &reached) const
    {
        const int n = m_order.size();
        // The answer is in (lo, hi]: lo has not reached (or -1), hi has (or n).
        int lo = -1;
        int hi = n;
        if (!reached(hint)) {
            lo = hint;
            for (std::int64_t step = 1; std::int64_t(lo) + step < n; step *= 2) {
                const int probe = int(std::int64_t(lo) + step);
                if (reached(probe)) {
                    hi = probe;
                    break;
                }
                lo = probe;
            }
        } else {
            hi = hint;
            for (std::int64_t step = 1; std::int64_t(hi) - step >= 0; step *= 2) {
                const int probe = int(std::int64_t(hi) - step);
                if (!reached(probe)) {
                    lo = probe;
                    break;
                }
                hi = probe;
            }
        }
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (reached(mid))
                hi = mid;
            else
                lo = mid;
        }
        return hi;
    }
    // A key's summaries, as entries hold them for rows.
    struct KeySummary
    {
        std::uint64_t prefix = 0;
        std::uint32_t second = 0;
        bool firstWhole = false;
        bool useSecond = false;
        bool secondWhole = false;
    };
    template <class Cells>
    KeySummary summaryOf(const Cells &key, int count) const;
    // Orders a row's entry against a key, reading the row only when the summaries tie.
    template <class Cells>
    int compareEntryToKey(const RecordOrder::Entry &e, const KeySummary &k, const Cells &key, int count) const;
    // Full order of two entries, as compareRows.
    int compareEntries(const RecordOrder::Entry &a, const RecordOrder::Entry &b) const;
    // compareEntries(a, b) < 0 for entries of one prefix, reading rows only
    // when the second key's summaries tie too.
    bool tieLess(const RecordOrder::Entry &a, const RecordOrder::Entry &b) const;
    // compareEntries(e, entry) < 0, with what depends on entry alone worked
    // out once for a whole search.
    struct EntryBefore
    {
        const MemIndex &index;
        RecordOrder::Entry entry;
        bool firstWhole;
        bool hasSecond;
        bool secondWhole;
        bool operator()(const RecordOrder::Entry &e) const;
    };
    EntryBefore beforeEntry(const RecordOrder::Entry &entry) const;
    bool secondDecides(std::uint32_t summary) const;
    void prefetchRow(std::uint32_t id) const;
    int rankOf(const RecordOrder::Entry &entry) const;
    // Puts the waiting rows in their places.
    void settle() const
    {
        if (!m_pending.empty())
            mergePending();
    }
    void mergePending() const;
    void place(const RecordOrder::Entry &entry) const;
    // The natural order by ids: the rank a row not in it would take.
    int rankAmongIds(std::uint32_t id) const;
    // Makes the entries of the natural order kept by ids; from then on they are kept.
    void writeIdEntries() const
    {
        if (m_byId)
            writeIdEntriesNow();
    }
    void writeIdEntriesNow() const;
    static std::uint64_t mixHash(std::uint64_t h, std::uint64_t value)
    {
        h = (h ^ value) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 31);
    }
    std::uint64_t rowHash(std::uint32_t id) const;
    void buildHash() const;
    // Keeps the look-ups current as a row comes in or goes (before it leaves the order, at rank).
    void hashInsert(std::uint32_t id);
    void hashRemove(std::uint32_t id, int rank);
    void dropHash() const
    {
        m_hash.clear();
        m_hashBuilt = false;
    }

    MemRecordStore &m_store;
    std::vector<KeyField> m_fields;
    bool m_unique;
    // Settled when read: a reader sees every row added, in its place.
    mutable RecordOrder m_order;
    // Rows added but not yet placed, in the order they came.
    mutable PendingEntries m_pending;
    // The natural order while rows have only been added at its end: rows
    // 0 .. m_byIdCount - 1, in id order, each of a sequence number above the
    // one before; m_order is empty.
    mutable bool m_byId = false;
    mutable int m_byIdCount = 0;
    // Whole-key look-ups (findWhole), made when first asked for.
    bool m_hashable = false;
    // Entries carry a second key's summary.
    bool m_secondSorts = false;
    mutable bool m_hashBuilt = false;
    mutable MemKeyHash m_hash;
};

// compareKey is defined in MemRecordStore.h, which every user of the key
// searches includes.

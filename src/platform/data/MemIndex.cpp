#include "MemIndex.h"
#include "MemRecordStore.h"

#include "DataMessages.h"
#include "DatabaseError.h"

#include <algorithm>

MemIndex::MemIndex(MemRecordStore &store, std::vector<KeyField> fields, bool unique)
    : m_store(store), m_fields(std::move(fields)), m_unique(unique)
{
    m_secondSorts = m_fields.size() >= 2;
    m_byId = m_fields.empty();
    m_hashable = !m_fields.empty();
    for (const KeyField &f : m_fields)
        m_hashable = m_hashable && !f.caseInsensitive && m_store.isHashable(f.column);
}

std::uint64_t MemIndex::rowHash(std::uint32_t id) const
{
    std::uint64_t h = 0;
    for (const KeyField &f : m_fields)
        h = mixHash(h, m_store.hash(id, f.column));
    return h;
}

void MemIndex::buildHash() const
{
    dropHash();
    m_hash.reserve(static_cast<std::size_t>(m_store.liveCount()));
    // Every live row is in every keyed index. Ids taken in increasing order:
    // among rows of one key, the first kept is the first in the order.
    // Rows are hashed a batch at a time and their slots asked for before
    // the inserts read them, so that the misses overlap.
    const auto never = [](std::uint32_t, std::uint32_t) { return false; };
    const std::uint32_t ids = m_store.idCount();
    constexpr int Batch = 16;
    std::uint32_t batchIds[Batch];
    std::uint64_t batchHashes[Batch];
    for (std::uint32_t id = 0; id < ids;) {
        int n = 0;
        for (; n < Batch && id < ids; ++id) {
            if (!m_store.isLive(id))
                continue;
            batchIds[n] = id;
            batchHashes[n] = rowHash(id);
            m_hash.prefetch(batchHashes[n]);
            ++n;
        }
        for (int k = 0; k < n; ++k) {
            const std::uint32_t row = batchIds[k];
            m_hash.insert(batchHashes[k], row, [&](std::uint32_t kept) { return sameKey(kept, row); }, never);
        }
    }
    m_hashBuilt = true;
}

void MemIndex::hashInsert(std::uint32_t id)
{
    try {
        // Rows of equal keys follow each other by id.
        m_hash.insert(rowHash(id), id, [&](std::uint32_t kept) { return sameKey(kept, id); },
                      [](std::uint32_t a, std::uint32_t kept) { return a < kept; });
    } catch (...) {
        dropHash(); // made again when next asked for
    }
}

void MemIndex::hashRemove(std::uint32_t id, int rank)
{
    std::uint32_t next = MemKeyHash::NoRow;
    if (rank + 1 < m_order.size() && sameKey(m_order.at(rank + 1), id))
        next = m_order.at(rank + 1);
    m_hash.replace(rowHash(id), id, next);
}

int MemIndex::compareRows(std::uint32_t a, std::uint32_t b, int from) const
{
    if (m_fields.empty()) {
        const std::int64_t sa = m_store.sequence(a);
        const std::int64_t sb = m_store.sequence(b);
        if (sa != sb)
            return sa < sb ? -1 : 1;
    }
    for (std::size_t i = from; i < m_fields.size(); ++i) {
        const KeyField &f = m_fields[i];
        const int c = m_store.compareRows(a, b, f.column, f.caseInsensitive);
        if (c != 0)
            return f.descending ? -c : c;
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool MemIndex::sameKey(std::uint32_t a, std::uint32_t b) const
{
    for (const KeyField &f : m_fields)
        if (m_store.compareRows(a, b, f.column, f.caseInsensitive) != 0)
            return false;
    return true;
}

bool MemIndex::prefixDecides(std::uint64_t p) const
{
    if (m_fields.empty())
        return false;
    const KeyField &f = m_fields.front();
    return m_store.prefixIsWhole(f.column, f.descending ? ~p : p);
}

bool MemIndex::tieLess(const RecordOrder::Entry &a, const RecordOrder::Entry &b) const
{
    // Rows of one first key mostly differ in the second key's summary.
    if (m_secondSorts && a.second != b.second && prefixDecides(a.prefix))
        return a.second < b.second;
    return compareEntries(a, b) < 0;
}

std::uint64_t MemIndex::prefixOf(std::uint32_t id) const
{
    if (m_fields.empty())
        return static_cast<std::uint64_t>(m_store.sequence(id)) ^ (std::uint64_t(1) << 63);
    const KeyField &f = m_fields.front();
    const std::uint64_t p = m_store.prefix(id, f.column, f.caseInsensitive);
    return f.descending ? ~p : p;
}

RecordOrder::Entry MemIndex::entryOf(std::uint32_t id) const
{
    RecordOrder::Entry entry{prefixOf(id), id, 0};
    if (m_fields.size() >= 2) {
        const KeyField &f = m_fields[1];
        const std::uint32_t s = m_store.shortSummary(f.column, m_store.prefix(id, f.column, f.caseInsensitive));
        entry.second = f.descending ? ~s : s;
    }
    return entry;
}

bool MemIndex::secondDecides(std::uint32_t summary) const
{
    const KeyField &f = m_fields[1];
    return m_store.shortSummaryIsWhole(f.column, f.descending ? ~summary : summary);
}

int MemIndex::compareEntries(const RecordOrder::Entry &a, const RecordOrder::Entry &b) const
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    if (!prefixDecides(a.prefix))
        return compareRows(a.id, b.id, 0);
    if (m_fields.size() < 2)
        return compareRows(a.id, b.id, 1);
    if (a.second != b.second)
        return a.second < b.second ? -1 : 1;
    return compareRows(a.id, b.id, secondDecides(a.second) ? 2 : 1);
}

MemIndex::EntryBefore MemIndex::beforeEntry(const RecordOrder::Entry &entry) const
{
    const bool hasSecond = m_fields.size() >= 2;
    return {*this, entry, prefixDecides(entry.prefix), hasSecond, hasSecond && secondDecides(entry.second)};
}

inline bool MemIndex::EntryBefore::operator()(const RecordOrder::Entry &e) const
{
    if (e.prefix != entry.prefix)
        return e.prefix < entry.prefix;
    if (!firstWhole)
        return index.compareRows(e.id, entry.id, 0) < 0;
    if (!hasSecond)
        return index.compareRows(e.id, entry.id, 1) < 0;
    if (e.second != entry.second)
        return e.second < entry.second;
    return index.compareRows(e.id, entry.id, secondWhole ? 2 : 1) < 0;
}

void MemIndex::refreshPrefixes()
{
    if (m_byId)
        return; // made from the rows when asked for
    m_order.refreshPrefixes([this](std::uint32_t id) { return prefixOf(id); });
}

int MemIndex::rankOf(std::uint32_t id) const
{
    if (m_byId)
        return id < static_cast<std::uint32_t>(m_byIdCount) ? static_cast<int>(id) : rankAmongIds(id);
    return rankOf(entryOf(id));
}

int MemIndex::rankAmongIds(std::uint32_t id) const
{
    // Sequence numbers grow with the ids; a tie goes by id, as in compareRows.
    const std::int64_t sequence = m_store.sequence(id);
    int lo = 0;
    int hi = m_byIdCount;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const std::int64_t s = m_store.sequence(static_cast<std::uint32_t>(mid));
        if (s < sequence || (s == sequence && static_cast<std::uint32_t>(mid) < id))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void MemIndex::writeIdEntriesNow() const
{
    std::uint32_t id = 0;
    m_order.assignFrom(static_cast<std::size_t>(m_byIdCount), [this, &id] {
        const RecordOrder::Entry entry{prefixOf(id), id, 0};
        ++id;
        return entry;
    });
    m_byId = false;
    m_byIdCount = 0;
}

int MemIndex::rankOf(const RecordOrder::Entry &entry) const
{
    settle();
    const EntryBefore before = beforeEntry(entry);
    // Rows mostly arrive in order: check the end before searching.
    const int size = m_order.size();
    if (size == 0 || before(m_order.back()))
        return size;
    return m_order.partitionPoint(entry.prefix, before);
}

void MemIndex::insert(std::uint32_t id)
{
    if (m_byId) {
        // The next id at the end: the order stays the ids in turn.
        const auto count = static_cast<std::uint32_t>(m_byIdCount);
        if (id == count && (count == 0 || m_store.sequence(count - 1) < m_store.sequence(id))) {
            ++m_byIdCount;
            return;
        }
        writeIdEntriesNow();
    }
    // The natural order mostly grows at its end: its entries order by prefix alone.
    if (m_fields.empty()) {
        const RecordOrder::Entry entry{prefixOf(id), id, 0};
        if (m_order.size() == 0 || m_order.back().prefix < entry.prefix) {
            m_order.insert(m_order.endPlace(), entry);
            return;
        }
    }
    const RecordOrder::Entry entry = entryOf(id);
    // A row whose first key sorts before the last row's waits, with no more
    // comparison (see below).
    if (!m_unique && !m_fields.empty() && m_order.size() > 0 && entry.prefix < m_order.back().prefix) {
        m_pending.push_back(entry);
        if (m_hashBuilt)
            hashInsert(id);
        return;
    }
    const EntryBefore before = beforeEntry(entry);
    // Rows mostly arrive in order: check the end before searching.
    const bool atEnd = m_order.size() == 0 || before(m_order.back());
    // A unique key is checked at once, and the natural order is ranked at
    // once: an insert there goes where the cursor stands.
    if (!atEnd && !m_unique && !m_fields.empty()) {
        m_pending.push_back(entry);
        if (m_hashBuilt)
            hashInsert(id);
        return;
    }
    const RecordOrder::Place place = atEnd ? m_order.endPlace() : m_order.place(entry.prefix, before);
    if (m_unique && !m_fields.empty()) {
        const int rank = m_order.rankOf(place);
        if ((rank < m_order.size() && sameKey(m_order.at(rank), id))
            || (rank > 0 && sameKey(m_order.at(rank - 1), id)))
            DatabaseError(DataMessages::KeyViolation);
    }
    m_order.insert(place, entry);
    if (m_hashBuilt)
        hashInsert(id);
}

void MemIndex::place(const RecordOrder::Entry &entry) const
{
    m_order.insert(m_order.place(entry.prefix, beforeEntry(entry)), entry);
}

void MemIndex::mergePending() const
{
    // Most pairs differ in their prefixes: no call for those.
    const auto less = [this](const RecordOrder::Entry &a, const RecordOrder::Entry &b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : tieLess(a, b);
    };
    m_pending.sortChunks([this](const RecordOrder::Entry &a, const RecordOrder::Entry &b) { return tieLess(a, b); });
    // A few rows are placed one by one; many are merged with the order in
    // one pass, which costs about as much as placing one row in a few dozen.
    constexpr std::size_t PlacesPerMerge = 32;
    const std::size_t ordered = static_cast<std::size_t>(m_order.size());
    if (m_pending.size() * PlacesPerMerge < ordered) {
        std::size_t placed = 0;
        try {
            m_pending.forEach([&](const RecordOrder::Entry &entry) {
                place(entry);
                ++placed;
            });
        } catch (...) {
            m_pending.dropFirst(placed);
            throw;
        }
    } else {
        // Straight into the new order's blocks; the order stays as it was,
        // and every row waits still, if that fails.
        int rank = 0;
        const auto nextOrdered = [this, &rank] { return m_order.entryAt(rank++); };
        PendingEntries::Merge<decltype(less), decltype(nextOrdered)> merged(m_pending, less, nextOrdered, ordered);
        m_order.assignFrom(ordered + m_pending.size(), [&merged] { return merged.next(); });
    }
    m_pending.clear();
}

void MemIndex::remove(std::uint32_t id)
{
    if (m_byId) {
        if (id + 1 == static_cast<std::uint32_t>(m_byIdCount)) {
            --m_byIdCount;
            return;
        }
        if (id >= static_cast<std::uint32_t>(m_byIdCount))
            return; // not in the order
        writeIdEntriesNow();
    }
    const int rank = rankOf(id);
    if (rank < m_order.size() && m_order.at(rank) == id) {
        if (m_hashBuilt)
            hashRemove(id, rank);
        m_order.erase(rank);
    }
}

void MemIndex::rebuild(const std::vector<std::uint32_t> &liveIds)
{
    m_byId = false;
    m_byIdCount = 0;
    m_pending.clear();
    dropHash();
    std::vector<RecordOrder::Entry> entries;
    entries.reserve(liveIds.size());
    for (std::uint32_t id : liveIds)
        entries.push_back(entryOf(id));
    std::sort(entries.begin(), entries.end(),
              [this](const RecordOrder::Entry &a, const RecordOrder::Entry &b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : tieLess(a, b);
    });
    if (m_unique && !m_fields.empty()) {
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (sameKey(entries[i - 1].id, entries[i].id))
                DatabaseError(DataMessages::KeyViolation);
    }
    m_order.assign(entries);
}

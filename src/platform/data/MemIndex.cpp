#include "MemIndex.h"
#include "MemRecordStore.h"

#include "DataMessages.h"
#include "DatabaseError.h"

#include <algorithm>

MemIndex::MemIndex(MemRecordStore &store, std::vector<KeyField> fields, bool unique)
    : m_store(store), m_fields(std::move(fields)), m_unique(unique)
{
}

int MemIndex::compareRows(std::uint32_t a, std::uint32_t b) const
{
    if (m_fields.empty()) {
        const std::int64_t sa = m_store.sequence(a);
        const std::int64_t sb = m_store.sequence(b);
        if (sa != sb)
            return sa < sb ? -1 : 1;
    }
    for (const KeyField &f : m_fields) {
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

int MemIndex::rankOf(std::uint32_t id) const
{
    // Rows mostly arrive in order: check the end before searching.
    const int size = m_order.size();
    if (size == 0 || compareRows(m_order.at(size - 1), id) < 0)
        return size;
    return m_order.partitionPoint([&](std::uint32_t other) { return compareRows(other, id) < 0; });
}

void MemIndex::insert(std::uint32_t id)
{
    const int rank = rankOf(id);
    if (m_unique && !m_fields.empty()) {
        if ((rank < m_order.size() && sameKey(m_order.at(rank), id))
            || (rank > 0 && sameKey(m_order.at(rank - 1), id)))
            DatabaseError(DataMessages::KeyViolation);
    }
    m_order.insert(rank, id);
}

void MemIndex::remove(std::uint32_t id)
{
    const int rank = rankOf(id);
    if (rank < m_order.size() && m_order.at(rank) == id)
        m_order.erase(rank);
}

void MemIndex::rebuild(const std::vector<std::uint32_t> &liveIds)
{
    std::vector<std::uint32_t> ids = liveIds;
    std::sort(ids.begin(), ids.end(), [this](std::uint32_t a, std::uint32_t b) { return compareRows(a, b) < 0; });
    if (m_unique && !m_fields.empty()) {
        for (std::size_t i = 1; i < ids.size(); ++i)
            if (sameKey(ids[i - 1], ids[i]))
                DatabaseError(DataMessages::KeyViolation);
    }
    m_order.assign(ids);
}

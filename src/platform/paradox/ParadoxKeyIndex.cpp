#include "ParadoxKeyIndex.h"

#include <algorithm>
#include <cstring>
#include <numeric>

ParadoxKeyIndex::ParadoxKeyIndex(const unsigned char *base, const std::vector<std::uint32_t> &offsets,
                                 int keyLength)
    : m_base(base), m_offsets(offsets), m_keyLength(keyLength), m_order(offsets.size())
{
    std::iota(m_order.begin(), m_order.end(), 0);
    const auto before = [this](int a, int b) {
        return std::memcmp(m_base + m_offsets[size_t(a)], m_base + m_offsets[size_t(b)], size_t(m_keyLength)) < 0;
    };
    // A keyed table keeps its blocks in key order, so the chain is usually
    // sorted already: one linear pass instead of a sort.
    if (std::is_sorted(m_order.begin(), m_order.end(), before))
        return;
    // Otherwise the sort works on the keys' first 8 bytes held beside the
    // record numbers, reading the records only when those are equal, and
    // ends ties on the record number: records with equal keys keep their
    // file order.
    const size_t prefixLength = std::min<size_t>(size_t(m_keyLength), sizeof(std::uint64_t));
    struct Entry
    {
        std::uint64_t prefix;
        int record;
    };
    std::vector<Entry> entries(m_order.size());
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {prefixOf(reinterpret_cast<const char *>(m_base + m_offsets[i]), m_keyLength), int(i)};
    const size_t restLength = size_t(m_keyLength) - prefixLength;
    std::sort(entries.begin(), entries.end(), [this, prefixLength, restLength](const Entry &a, const Entry &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int c = std::memcmp(m_base + m_offsets[size_t(a.record)] + prefixLength,
                                  m_base + m_offsets[size_t(b.record)] + prefixLength, restLength);
        return c != 0 ? c < 0 : a.record < b.record;
    });
    for (size_t i = 0; i < entries.size(); ++i)
        m_order[i] = entries[i].record;
}

int ParadoxKeyIndex::find(const QByteArray &prefix) const
{
    const size_t length = std::min<size_t>(size_t(prefix.size()), size_t(m_keyLength));
    const auto *key = reinterpret_cast<const unsigned char *>(prefix.constData());
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), key, [&](int record, const unsigned char *k) {
        return std::memcmp(m_base + m_offsets[size_t(record)], k, length) < 0;
    });
    if (it == m_order.end() || std::memcmp(m_base + m_offsets[size_t(*it)], key, length) != 0)
        return -1;
    return *it;
}

std::vector<int> ParadoxKeyIndex::findAll(const QByteArray &prefix) const
{
    const size_t length = std::min<size_t>(size_t(prefix.size()), size_t(m_keyLength));
    const auto *key = reinterpret_cast<const unsigned char *>(prefix.constData());
    const auto before = [&](int record, const unsigned char *k) {
        return std::memcmp(m_base + m_offsets[size_t(record)], k, length) < 0;
    };
    const auto after = [&](const unsigned char *k, int record) {
        return std::memcmp(k, m_base + m_offsets[size_t(record)], length) < 0;
    };
    const auto first = std::lower_bound(m_order.begin(), m_order.end(), key, before);
    const auto last = std::upper_bound(first, m_order.end(), key, after);
    return std::vector<int>(first, last);
}

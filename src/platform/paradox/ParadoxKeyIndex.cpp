#include "ParadoxKeyIndex.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

ParadoxKeyIndex::ParadoxKeyIndex(const unsigned char *base, const std::vector<std::uint32_t> &offsets,
                                 int keyLength, const std::function<void(std::uint32_t)> &passed)
    : m_base(base), m_offsets(offsets), m_keyLength(keyLength), m_order(offsets.size())
{
    std::iota(m_order.begin(), m_order.end(), 0);
    const auto before = [this](int a, int b) {
        return std::memcmp(m_base + m_offsets[size_t(a)], m_base + m_offsets[size_t(b)], size_t(m_keyLength)) < 0;
    };
    // A keyed table keeps its blocks in key order, so the chain is usually
    // sorted already: one linear pass instead of a sort.
    constexpr size_t Stride = 4096;
    bool inOrder = true;
    for (size_t from = 0; inOrder && from < m_order.size(); from += Stride) {
        const auto first = m_order.begin() + std::ptrdiff_t(from == 0 ? 0 : from - 1);
        const auto last = m_order.begin() + std::ptrdiff_t(std::min(m_order.size(), from + Stride));
        inOrder = std::is_sorted(first, last, before);
        if (passed)
            passed(offsets[size_t(last - m_order.begin()) - 1]);
    }
    if (inOrder)
        return;
    // Otherwise the keys' first 8 bytes (big-endian) are sorted beside the
    // record numbers, one byte at a time from the last (a stable radix
    // sort: equal prefixes keep file order); rows sharing a prefix are then
    // sorted on the rest of their key, stably, so that records with equal
    // keys keep their file order.
    struct Entry
    {
        std::uint64_t prefix;
        int record;
    };
    std::vector<Entry> entries(m_order.size());
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {prefixOf(reinterpret_cast<const char *>(m_base + m_offsets[i]), m_keyLength), int(i)};
    std::vector<Entry> sorted(entries.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::vector<size_t> start(256, 0);
        for (const Entry &e : entries)
            ++start[(e.prefix >> shift) & 0xFF];
        if (start[(entries.front().prefix >> shift) & 0xFF] == entries.size())
            continue; // the same byte everywhere: nothing moves
        size_t at = 0;
        for (size_t &s : start)
            at += std::exchange(s, at);
        for (const Entry &e : entries)
            sorted[start[(e.prefix >> shift) & 0xFF]++] = e;
        entries.swap(sorted);
    }
    const size_t prefixLength = std::min<size_t>(size_t(m_keyLength), sizeof(std::uint64_t));
    const size_t restLength = size_t(m_keyLength) - prefixLength;
    for (auto run = entries.begin(); restLength > 0 && run != entries.end();) {
        const auto end = std::find_if(run, entries.end(), [&](const Entry &e) { return e.prefix != run->prefix; });
        if (end - run > 1)
            std::stable_sort(run, end, [this, prefixLength, restLength](const Entry &a, const Entry &b) {
                return std::memcmp(m_base + m_offsets[size_t(a.record)] + prefixLength,
                                   m_base + m_offsets[size_t(b.record)] + prefixLength, restLength)
                    < 0;
            });
        run = end;
    }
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

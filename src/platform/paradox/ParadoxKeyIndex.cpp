#include "ParadoxKeyIndex.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

namespace {

// A record and 8 bytes of its key, big-endian.
struct KeyWindow
{
    std::uint64_t prefix;
    int record;
};

// Stable radix sort of [first, last) on prefix, one byte at a time from the
// last; a byte the same everywhere costs one counting pass.
void radixSortWindows(KeyWindow *first, KeyWindow *last, KeyWindow *scratch)
{
    const size_t count = size_t(last - first);
    for (int shift = 0; shift < 64; shift += 8) {
        size_t start[256] = {};
        for (const KeyWindow *e = first; e != last; ++e)
            ++start[(e->prefix >> shift) & 0xFF];
        if (start[(first->prefix >> shift) & 0xFF] == count)
            continue; // nothing moves
        size_t at = 0;
        for (size_t &s : start)
            at += std::exchange(s, at);
        for (const KeyWindow *e = first; e != last; ++e)
            scratch[start[(e->prefix >> shift) & 0xFF]++] = *e;
        std::copy(scratch, scratch + count, first);
    }
}

// Sorts [first, last), whose keys agree on their first `from` bytes, on the
// rest of their key, stably: by the next 8 bytes, then each run that
// shares them by the 8 after (keys sharing long prefixes, as labels do,
// would cost a comparison sort many long comparisons).
void sortFrom(KeyWindow *first, KeyWindow *last, size_t from, const unsigned char *base,
              const ParadoxRecordOffsets &offsets, size_t keyLength, KeyWindow *scratch)
{
    if (last - first < 2 || from >= keyLength)
        return;
    const size_t window = std::min<size_t>(keyLength - from, sizeof(std::uint64_t));
    const auto keyOf = [&](const KeyWindow &e) { return base + offsets[size_t(e.record)]; };
    if (last - first < 32) {
        std::stable_sort(first, last, [&](const KeyWindow &a, const KeyWindow &b) {
            return std::memcmp(keyOf(a) + from, keyOf(b) + from, keyLength - from) < 0;
        });
        return;
    }
    for (KeyWindow *e = first; e != last; ++e)
        e->prefix = ParadoxKeyIndex::prefixOf(reinterpret_cast<const char *>(keyOf(*e) + from), int(window));
    radixSortWindows(first, last, scratch);
    for (KeyWindow *run = first; run != last;) {
        KeyWindow *end = run + 1;
        while (end != last && end->prefix == run->prefix)
            ++end;
        sortFrom(run, end, from + window, base, offsets, keyLength, scratch);
        run = end;
    }
}

} // namespace

ParadoxKeyIndex::ParadoxKeyIndex(const unsigned char *base, const ParadoxRecordOffsets &offsets,
                                 int keyLength, const std::function<void(std::uint32_t)> &passed, bool inOrder)
    : m_base(base), m_offsets(offsets), m_keyLength(keyLength)
{
    if (inOrder)
        return;
    const auto keyOf = [this](size_t record) { return m_base + m_offsets[record]; };
    // A keyed table keeps its blocks in key order, so the chain is usually
    // sorted already: one linear pass, and no order to keep.
    constexpr size_t Stride = 4096;
    const size_t count = offsets.size();
    for (size_t r = 1; m_fileOrder && r < count; ++r) {
        if (std::memcmp(keyOf(r), keyOf(r - 1), size_t(m_keyLength)) < 0)
            m_fileOrder = false;
        if (passed && (r % Stride == 0 || r + 1 == count))
            passed(offsets[r]);
    }
    if (m_fileOrder)
        return;
    // Otherwise the keys are sorted 8 bytes at a time beside the record
    // numbers (a stable radix sort: records with equal keys keep their
    // file order).
    std::vector<KeyWindow> entries(count);
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {0, int(i)};
    std::vector<KeyWindow> scratch(entries.size());
    sortFrom(entries.data(), entries.data() + entries.size(), 0, m_base, m_offsets, size_t(m_keyLength), scratch.data());
    m_order.resize(count);
    for (size_t i = 0; i < entries.size(); ++i)
        m_order[i] = entries[i].record;
}

const std::vector<int> &ParadoxKeyIndex::order() const
{
    if (m_fileOrder && m_order.size() != m_offsets.size()) {
        m_order.resize(m_offsets.size());
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    return m_order;
}

int ParadoxKeyIndex::bound(const unsigned char *key, size_t length, bool upper) const
{
    int lo = 0;
    int hi = int(m_offsets.size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = std::memcmp(m_base + m_offsets[size_t(recordAt(mid))], key, length);
        if (c < 0 || (upper && c == 0))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int ParadoxKeyIndex::find(const QByteArray &prefix) const
{
    const size_t length = std::min<size_t>(size_t(prefix.size()), size_t(m_keyLength));
    const auto *key = reinterpret_cast<const unsigned char *>(prefix.constData());
    const int rank = bound(key, length, false);
    if (rank >= int(m_offsets.size()) || std::memcmp(m_base + m_offsets[size_t(recordAt(rank))], key, length) != 0)
        return -1;
    return recordAt(rank);
}

std::vector<int> ParadoxKeyIndex::findAll(const QByteArray &prefix) const
{
    const size_t length = std::min<size_t>(size_t(prefix.size()), size_t(m_keyLength));
    const auto *key = reinterpret_cast<const unsigned char *>(prefix.constData());
    const int first = bound(key, length, false);
    const int last = bound(key, length, true);
    std::vector<int> records;
    records.reserve(size_t(std::max(0, last - first)));
    for (int rank = first; rank < last; ++rank)
        records.push_back(recordAt(rank));
    return records;
}

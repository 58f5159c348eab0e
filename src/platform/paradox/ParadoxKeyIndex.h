#pragma once
// Records of a keyed table sorted on their primary key bytes, for look-ups
// in O(log n). Paradox stores key values so that comparing their bytes
// orders them (numbers, dates, times; text in code-page byte order), and
// the key fields lead the record, so one memcmp compares two keys.
#include "ParadoxRecordOffsets.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <vector>

class ParadoxKeyIndex
{
public:
    // base + offsets[i] is record i; keyLength bytes make its key. The
    // buffer must outlive the index. passed, when given, is told now and
    // then the offset of a record the first pass over them has reached:
    // what lies well before it is not read again unless a sort follows.
    // inOrder: the caller has checked that the records are in key order
    // already, so that pass is not made.
    ParadoxKeyIndex(const unsigned char *base, const ParadoxRecordOffsets &offsets, int keyLength,
                    const std::function<void(std::uint32_t)> &passed = {}, bool inOrder = false);

    // First record whose key starts with prefix (at most keyLength bytes); -1 when none.
    int find(const QByteArray &prefix) const;
    // Every record whose key starts with prefix, in key order.
    std::vector<int> findAll(const QByteArray &prefix) const;
    // Record numbers in key order (made on first call when the records
    // already are in key order: see isFileOrder).
    const std::vector<int> &order() const;
    // Whether the records' own order is key order (record r at rank r), as
    // it usually is: no order is then kept.
    bool isFileOrder() const { return m_fileOrder; }
    int recordAt(int rank) const { return m_fileOrder ? rank : m_order[size_t(rank)]; }

    // The first 8 of length bytes, big-endian, so that comparing two of them
    // compares those bytes as memcmp would; missing bytes are 0.
    static std::uint64_t prefixOf(const char *bytes, int length)
    {
        std::uint64_t prefix = 0;
        for (int b = 0; b < length && b < 8; ++b)
            prefix |= std::uint64_t(static_cast<unsigned char>(bytes[b])) << (8 * (7 - b));
        return prefix;
    }

private:
    const unsigned char *m_base;
    const ParadoxRecordOffsets &m_offsets;
    int m_keyLength;
    bool m_fileOrder = true;
    mutable std::vector<int> m_order; // record numbers in key order; empty while m_fileOrder until order()
    // First rank whose key is not below key (upper: above key), on length bytes.
    int bound(const unsigned char *key, size_t length, bool upper) const;
};

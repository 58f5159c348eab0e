#pragma once
// The records of a keyed table by their whole primary key, in a hash table:
// finding the records of keys that come in no particular order (the entries
// of a secondary index) costs about one read of the record for each, where a
// binary search over the sorted keys (ParadoxKeyIndex) jumps across the
// whole table for every key. Made in one pass over the records in file order.
#include "ParadoxRecordOffsets.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ParadoxKeyLookup
{
public:
    // base + offsets[i] is record i; its first keyLength bytes make its key.
    // The buffer and offsets must outlive the lookup. Of records with equal
    // keys the first in file order is the one found.
    ParadoxKeyLookup(const unsigned char *base, const ParadoxRecordOffsets &offsets, int keyLength);

    // The records whose keys are the keyLength bytes at each of count keys,
    // into records (-1 for a key no record has). The reads of memory that
    // the look-ups of several keys make are overlapped, where one key after
    // another would wait for each in turn.
    void findEach(const char *const *keys, std::size_t count, int *records) const;

private:
    std::uint64_t hashOf(const unsigned char *key) const;
    // The record whose key is the keyLength bytes at key, of that hash; -1 when none.
    int find(const unsigned char *key, std::uint64_t hash) const;

    const unsigned char *m_base;
    const ParadoxRecordOffsets &m_offsets;
    std::size_t m_keyLength;
    // Open addressing, at most half full: each slot the key's hash in its
    // high 32 bits (a look-up reads only the records whose hash matches),
    // record + 1 in the low ones; 0 for an empty slot. Mapped at once, on
    // huge pages when large: every look-up reaches anywhere in it.
    std::vector<std::uint64_t, PrefaultedAllocator<std::uint64_t>> m_slots;
    std::size_t m_mask = 0;
};

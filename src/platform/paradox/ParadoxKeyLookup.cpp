#include "ParadoxKeyLookup.h"

#include <algorithm>
#include <cstring>

ParadoxKeyLookup::ParadoxKeyLookup(const unsigned char *base, const ParadoxRecordOffsets &offsets, int keyLength)
    : m_base(base), m_offsets(offsets), m_keyLength(std::size_t(std::max(keyLength, 0)))
{
    std::size_t size = 16;
    while (size < offsets.size() * 2)
        size *= 2;
    m_slots.assign(size, 0);
    m_mask = size - 1;
    // The slots are asked for Ahead records before they are filled: each
    // record's is anywhere in the table.
    constexpr std::size_t Ahead = 16;
    std::uint64_t hashes[Ahead];
    for (std::size_t record = 0; record < std::min(Ahead, offsets.size()); ++record) {
        hashes[record] = hashOf(m_base + offsets[record]);
        __builtin_prefetch(&m_slots[std::size_t(hashes[record]) & m_mask], 1);
    }
    for (std::size_t record = 0; record < offsets.size(); ++record) {
        const unsigned char *key = m_base + offsets[record];
        const std::uint64_t hash = hashes[record % Ahead];
        if (record + Ahead < offsets.size()) {
            const std::uint64_t next = hashOf(m_base + offsets[record + Ahead]);
            hashes[record % Ahead] = next;
            __builtin_prefetch(&m_slots[std::size_t(next) & m_mask], 1);
        }
        const std::uint64_t tag = hash & 0xFFFFFFFF00000000ULL;
        std::size_t at = std::size_t(hash) & m_mask;
        for (;; at = (at + 1) & m_mask) {
            const std::uint64_t slot = m_slots[at];
            if (slot == 0) {
                m_slots[at] = tag | (record + 1);
                break;
            }
            // An equal key met before keeps its place.
            if ((slot & 0xFFFFFFFF00000000ULL) == tag
                && std::memcmp(m_base + offsets[std::size_t(slot & 0xFFFFFFFFu) - 1], key, m_keyLength) == 0)
                break;
        }
    }
}

void ParadoxKeyLookup::findEach(const char *const *keys, std::size_t count, int *records) const
{
    // Each key goes through four steps, Step keys apart: its slot asked
    // for, the record number read from the slot and its offset asked for,
    // the record's key asked for, then the comparison, by which time each
    // read has had the time of Step look-ups to arrive.
    constexpr std::size_t Step = 8;
    constexpr std::size_t Ring = 4 * Step;
    std::uint64_t hashes[Ring];
    std::size_t candidates[Ring];
    const auto slotOf = [&](std::size_t i) { return m_slots[std::size_t(hashes[i % Ring]) & m_mask]; };
    for (std::size_t i = 0; i < count + 3 * Step; ++i) {
        if (i >= 3 * Step)
            records[i - 3 * Step] = find(reinterpret_cast<const unsigned char *>(keys[i - 3 * Step]), hashes[(i - 3 * Step) % Ring]);
        if (i >= 2 * Step && i - 2 * Step < count && candidates[(i - 2 * Step) % Ring] != 0)
            __builtin_prefetch(m_base + m_offsets[candidates[(i - 2 * Step) % Ring] - 1]);
        if (i >= Step && i - Step < count) {
            const std::size_t record = std::size_t(slotOf(i - Step) & 0xFFFFFFFFu);
            candidates[(i - Step) % Ring] = record;
            if (record != 0)
                __builtin_prefetch(&m_offsets[record - 1]);
        }
        if (i < count) {
            hashes[i % Ring] = hashOf(reinterpret_cast<const unsigned char *>(keys[i]));
            __builtin_prefetch(&m_slots[std::size_t(hashes[i % Ring]) & m_mask]);
        }
    }
}

int ParadoxKeyLookup::find(const unsigned char *bytes, std::uint64_t hash) const
{
    const std::uint64_t tag = hash & 0xFFFFFFFF00000000ULL;
    for (std::size_t at = std::size_t(hash) & m_mask;; at = (at + 1) & m_mask) {
        const std::uint64_t slot = m_slots[at];
        if (slot == 0)
            return -1;
        const std::size_t record = std::size_t(slot & 0xFFFFFFFFu) - 1;
        if ((slot & 0xFFFFFFFF00000000ULL) == tag && std::memcmp(m_base + m_offsets[record], bytes, m_keyLength) == 0)
            return int(record);
    }
}

std::uint64_t ParadoxKeyLookup::hashOf(const unsigned char *key) const
{
    // Eight bytes at a time, each word mixed in by a multiplication; the
    // last bits folded down so that the slot number depends on every byte.
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ m_keyLength;
    std::size_t i = 0;
    for (; i + 8 <= m_keyLength; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, key + i, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
    }
    if (i < m_keyLength) {
        std::uint64_t word = 0;
        std::memcpy(&word, key + i, m_keyLength - i);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
    }
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    hash ^= hash >> 33;
    return hash;
}

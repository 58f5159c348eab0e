/*
 * Changes and enlarges the slot table: replace hands a key on to its next row or closes the gap a
 * removal leaves, and rehash moves the used slots into a new block. The capacity starts at 64 and
 * doubles, so mask() can stand in for a modulo. At least half of the slots stay empty, which is
 * what ends the probing loops.
 */
#include "MemKeyHash.h"

#include "PrefaultedBlock.h"

#include <cstring>

void MemKeyHash::replace(std::uint64_t hash, std::uint32_t id, std::uint32_t next)
{
    if (m_capacity == 0)
        return;
    const std::uint32_t tag = tagOf(hash);
    std::size_t i = tag & mask();
    for (;; i = (i + 1) & mask()) {
        if (m_slots[i].id == NoRow)
            return;
        if (m_slots[i].id == id)
            break;
    }
    if (next != NoRow) {
        m_slots[i].id = next;
        return;
    }
    // Removal without marks: each later slot of the run moves back into the
    // hole when its home is not between the hole and itself.
    std::size_t hole = i;
    for (std::size_t j = (i + 1) & mask(); m_slots[j].id != NoRow; j = (j + 1) & mask()) {
        const std::size_t home = m_slots[j].tag & mask();
        // The second form is for a run that wraps. With 64 slots, hole 62 and j 1, a slot whose
        // home is 63 stays, while one whose home is 62 moves into the hole.
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!stays) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole].id = NoRow;
    --m_used;
}

void MemKeyHash::SlotsRelease::operator()(Slot *block) const
{
    PrefaultedBlock::release(block);
}

void MemKeyHash::reserve(std::size_t keys)
{
    // 100 keys take the capacity from 64 through 128 to 256, since 200 is more than 128.
    std::size_t capacity = m_capacity == 0 ? 64 : m_capacity;
    while (keys * 2 > capacity)
        capacity *= 2;
    if (capacity != m_capacity)
        rehash(capacity);
}

void MemKeyHash::grow()
{
    rehash(m_capacity == 0 ? 64 : m_capacity * 2);
}

void MemKeyHash::rehash(std::size_t capacity)
{
    std::unique_ptr<Slot[], SlotsRelease> bigger(
        static_cast<Slot *>(PrefaultedBlock::allocate(capacity * sizeof(Slot))));
    // Every id NoRow: an empty slot.
    std::memset(static_cast<void *>(bigger.get()), 0xFF, capacity * sizeof(Slot));
    const std::size_t newMask = capacity - 1;
    for (std::size_t s = 0; s < m_capacity; ++s) {
        const Slot &slot = m_slots[s];
        if (slot.id == NoRow)
            continue;
        // The tag alone gives the new home, so no row is read; the keys are distinct already, so
        // none are compared.
        std::size_t i = slot.tag & newMask;
        while (bigger[i].id != NoRow)
            i = (i + 1) & newMask;
        bigger[i] = slot;
    }
    m_slots = std::move(bigger);
    m_capacity = capacity;
}

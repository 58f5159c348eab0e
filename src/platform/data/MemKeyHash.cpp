#include "MemKeyHash.h"

void MemKeyHash::replace(std::uint64_t hash, std::uint32_t id, std::uint32_t next)
{
    if (m_slots.empty())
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
        const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!stays) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole].id = NoRow;
    --m_used;
}

void MemKeyHash::grow()
{
    std::vector<Slot> bigger(m_slots.empty() ? 64 : m_slots.size() * 2, Slot{0, NoRow});
    const std::size_t newMask = bigger.size() - 1;
    for (const Slot &slot : m_slots) {
        if (slot.id == NoRow)
            continue;
        std::size_t i = slot.tag & newMask;
        while (bigger[i].id != NoRow)
            i = (i + 1) & newMask;
        bigger[i] = slot;
    }
    m_slots.swap(bigger);
}

#pragma once
// Exact look-ups on the whole key of an index: for each distinct key, the
// row that comes first in the index's order among those that have it. Open
// addressing with linear probing over 8-byte slots (32 bits of the key's
// hash, the row id), at most half full: a look-up mostly reads one cache
// line, where a search of the order reads several far apart. The caller
// hashes keys and rows alike and says which row has which key.
#include <cstddef>
#include <cstdint>
#include <memory>

class MemKeyHash
{
public:
    static constexpr std::uint32_t NoRow = 0xFFFFFFFFu;

    MemKeyHash() = default;
    MemKeyHash(const MemKeyHash &) = delete;
    MemKeyHash &operator=(const MemKeyHash &) = delete;

    bool empty() const { return m_used == 0; }
    void clear()
    {
        m_slots.reset();
        m_capacity = 0;
        m_used = 0;
    }
    // Room for keys keys without growing, so that prefetch() asks for the
    // slot an insert will read.
    void reserve(std::size_t keys);
    // Asks for the memory a look-up or an insert of hash reads first: a
    // caller with many keys at hand hides the misses behind each other.
    void prefetch(std::uint64_t hash) const
    {
        if (m_capacity != 0)
            __builtin_prefetch(&m_slots[tagOf(hash) & mask()]);
    }
    // The row kept for the key whose hash is hash and which hasKey(id) tells, or NoRow.
    template <class HasKey>
    std::uint32_t find(std::uint64_t hash, HasKey hasKey) const
    {
        if (m_capacity == 0)
            return NoRow;
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t i = tag & mask();; i = (i + 1) & mask()) {
            const Slot &slot = m_slots[i];
            if (slot.id == NoRow)
                return NoRow;
            if (slot.tag == tag && hasKey(slot.id))
                return slot.id;
        }
    }
    // Keeps id for its key (hash, hasKey) when no row is kept for it yet, or
    // when comesFirst(id, kept) says id comes before the one kept.
    template <class HasKey, class ComesFirst>
    void insert(std::uint64_t hash, std::uint32_t id, HasKey hasKey, ComesFirst comesFirst)
    {
        if ((m_used + 1) * 2 > m_capacity)
            grow();
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t i = tag & mask();; i = (i + 1) & mask()) {
            Slot &slot = m_slots[i];
            if (slot.id == NoRow) {
                slot = {tag, id};
                ++m_used;
                return;
            }
            if (slot.tag == tag && hasKey(slot.id)) {
                if (comesFirst(id, slot.id))
                    slot.id = id;
                return;
            }
        }
    }
    // The key kept with row id now keeps next instead (NoRow: no row at all).
    void replace(std::uint64_t hash, std::uint32_t id, std::uint32_t next);

private:
    struct Slot
    {
        std::uint32_t tag;
        std::uint32_t id;
    };

    // The slots sit in a block of their own (huge pages when large): a
    // look-up at random then rarely misses the address cache too.
    struct SlotsRelease
    {
        void operator()(Slot *block) const;
    };

    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash ^ (hash >> 32)); }
    std::size_t mask() const { return m_capacity - 1; }
    void grow();
    void rehash(std::size_t capacity);

    std::unique_ptr<Slot[], SlotsRelease> m_slots;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
};

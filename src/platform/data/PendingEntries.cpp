#include "PendingEntries.h"

#include "PrefaultedBlock.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>

namespace {
constexpr std::size_t FirstChunk = 1024;
constexpr std::size_t LargestChunk = 131072;
} // namespace

void PendingEntries::addChunk()
{
    const std::size_t entries = m_chunks.empty() ? FirstChunk : std::min(LargestChunk, 2 * m_chunks.back().capacity);
    m_chunks.reserve(m_chunks.size() + 1);
    auto *storage = static_cast<Entry *>(PrefaultedBlock::allocate(entries * sizeof(Entry)));
    m_chunks.push_back({storage, 0, entries});
    m_capacity += entries;
}

void PendingEntries::clear()
{
    for (const Chunk &chunk : m_chunks)
        PrefaultedBlock::release(chunk.entries);
    m_chunks.clear();
    m_size = 0;
    m_capacity = 0;
}

void PendingEntries::dropFirst(std::size_t count)
{
    if (count == 0)
        return;
    if (count >= m_size) {
        clear();
        return;
    }
    // Each kept entry moves count places back, into room already there:
    // every chunk but the last is full, so places keep their chunks.
    std::size_t to = 0;
    std::size_t toChunk = 0;
    std::size_t toOffset = 0;
    std::size_t from = 0;
    for (const Chunk &chunk : m_chunks) {
        for (std::size_t i = 0; i < chunk.count; ++i, ++from) {
            if (from < count)
                continue;
            while (toOffset == m_chunks[toChunk].capacity) {
                ++toChunk;
                toOffset = 0;
            }
            m_chunks[toChunk].entries[toOffset++] = chunk.entries[i];
            ++to;
        }
    }
    // Chunks past the last one written are freed; the counts follow the places.
    for (std::size_t c = 0; c < m_chunks.size(); ++c)
        m_chunks[c].count = c < toChunk ? m_chunks[c].capacity : c == toChunk ? toOffset : 0;
    while (m_chunks.size() > toChunk + 1) {
        m_capacity -= m_chunks.back().capacity;
        PrefaultedBlock::release(m_chunks.back().entries);
        m_chunks.pop_back();
    }
    m_size = to;
}

PendingEntries::Entry *PendingEntries::takeScratch(std::size_t count)
{
    return static_cast<Entry *>(PrefaultedBlock::allocate(count * sizeof(Entry)));
}

void PendingEntries::ScratchRelease::operator()(Entry *scratch) const noexcept
{
    PrefaultedBlock::release(scratch);
}

void PendingEntries::sortByPrefix(Entry *entries, std::size_t count, Entry *scratch)
{
    // Counts of every byte of the prefixes, in one reading of the entries.
    constexpr int Bytes = sizeof(std::uint64_t);
    std::array<std::array<std::size_t, 256>, Bytes> counts{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t p = entries[i].prefix;
        for (int b = 0; b < Bytes; ++b)
            ++counts[b][(p >> (8 * b)) & 0xFF];
    }
    // From the lowest byte up, each pass stable; a byte every entry shares
    // would leave the order as it is, and is skipped.
    Entry *from = entries;
    Entry *to = scratch;
    for (int b = 0; b < Bytes; ++b) {
        std::array<std::size_t, 256> &start = counts[b];
        const int shift = 8 * b;
        if (start[(from[0].prefix >> shift) & 0xFF] == count)
            continue;
        std::size_t sum = 0;
        for (std::size_t &c : start) {
            const std::size_t n = c;
            c = sum;
            sum += n;
        }
        for (std::size_t i = 0; i < count; ++i)
            to[start[(from[i].prefix >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != entries)
        std::memcpy(entries, from, count * sizeof(Entry));
}

#pragma once
// Index entries waiting for their place, kept in chunks that never move:
// adding a million of them writes each once, where a growing array would
// copy them again at every doubling (fresh memory is what appends mostly
// pay for). The first chunk holds 1024 entries, each next one twice as many,
// up to 131072. For the merge, each chunk is sorted on its own, then the
// chunks are read as one sequence in order.
#include "RecordOrder.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class PendingEntries
{
public:
    using Entry = RecordOrder::Entry;

    PendingEntries() = default;
    ~PendingEntries() { clear(); }
    PendingEntries(const PendingEntries &) = delete;
    PendingEntries &operator=(const PendingEntries &) = delete;

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    void push_back(const Entry &entry)
    {
        if (m_size == m_capacity)
            addChunk();
        Chunk &last = m_chunks.back();
        last.entries[last.count++] = entry;
        ++m_size;
    }
    // Calls f on every entry, chunk by chunk (in the order added until sortChunks).
    template <class F>
    void forEach(F f) const
    {
        for (const Chunk &chunk : m_chunks)
            for (std::size_t i = 0; i < chunk.count; ++i)
                f(chunk.entries[i]);
    }
    // Drops the first count entries forEach hands out; the others keep their order.
    void dropFirst(std::size_t count);
    // Frees every chunk.
    void clear();

    // Sorts each chunk by prefix, entries of one prefix by tieLess; then a
    // Merge reads them all in order. The prefixes are sorted a byte at a
    // time (bytes all entries share are skipped): a chunk sits in the cache
    // while it is sorted, and this costs a few passes where comparisons
    // would cost some seventeen, most of them mispredicted.
    template <class TieLess>
    void sortChunks(TieLess tieLess)
    {
        // Room for the largest chunk, not for the largest a chunk may be:
        // a merge of a few hundred rows takes a few kilobytes.
        std::size_t largest = 0;
        for (const Chunk &chunk : m_chunks)
            largest = std::max(largest, chunk.count);
        std::unique_ptr<Entry[], ScratchRelease> scratch;
        for (Chunk &chunk : m_chunks) {
            Entry *const end = chunk.entries + chunk.count;
            if (chunk.count < RadixMinimum) {
                std::sort(chunk.entries, end, [&](const Entry &a, const Entry &b) {
                    return a.prefix != b.prefix ? a.prefix < b.prefix : tieLess(a, b);
                });
                continue;
            }
            if (!scratch)
                scratch.reset(takeScratch(largest));
            sortByPrefix(chunk.entries, chunk.count, scratch.get());
            for (Entry *run = chunk.entries; run != end;) {
                Entry *next = run + 1;
                while (next != end && next->prefix == run->prefix)
                    ++next;
                if (next - run > 1)
                    std::sort(run, next, tieLess);
                run = next;
            }
        }
    }

    // The entries of the sorted chunks and of a sorted sequence of others
    // (an order's, say), one at a time, smallest first: the head of each
    // chunk sits in a small heap.
    template <class Less, class Others>
    class Merge
    {
    public:
        // others() hands out the next of othersCount entries in order.
        Merge(const PendingEntries &pending, Less less, Others others, std::size_t othersCount)
            : m_less(less), m_others(others), m_othersLeft(othersCount)
        {
            m_heads.reserve(pending.m_chunks.size() + 1);
            for (const Chunk &chunk : pending.m_chunks)
                if (chunk.count > 0)
                    m_heads.push_back({chunk.entries, chunk.entries + chunk.count});
            if (m_othersLeft > 0) {
                m_other = m_others();
                --m_othersLeft;
                m_heads.push_back({&m_other, nullptr});
            }
            std::make_heap(m_heads.begin(), m_heads.end(), after());
        }
        // The heap points into the merge itself.
        Merge(const Merge &) = delete;
        Merge &operator=(const Merge &) = delete;
        // The next entry; there must be one.
        Entry next()
        {
            Head &top = m_heads.front();
            const Entry entry = *top.at;
            if (top.end == nullptr) {
                // The other sequence: its next entry takes the place of this one.
                if (m_othersLeft > 0) {
                    m_other = m_others();
                    --m_othersLeft;
                } else {
                    dropTop();
                    return entry;
                }
            } else if (++top.at == top.end) {
                dropTop();
                return entry;
            }
            siftDown();
            return entry;
        }

    private:
        struct Head
        {
            const Entry *at;
            // Null for the other sequence, whose one entry at a time sits in m_other.
            const Entry *end;
        };
        auto after() const
        {
            return [this](const Head &a, const Head &b) { return m_less(*b.at, *a.at); };
        }
        void dropTop()
        {
            m_heads.front() = m_heads.back();
            m_heads.pop_back();
            siftDown();
        }
        // The top, changed, goes down to its place.
        void siftDown()
        {
            const std::size_t n = m_heads.size();
            std::size_t i = 0;
            const Head moving = m_heads.empty() ? Head{} : m_heads[0];
            for (;;) {
                std::size_t child = 2 * i + 1;
                if (child >= n)
                    break;
                if (child + 1 < n && m_less(*m_heads[child + 1].at, *m_heads[child].at))
                    ++child;
                if (!m_less(*m_heads[child].at, *moving.at))
                    break;
                m_heads[i] = m_heads[child];
                i = child;
            }
            if (n > 0)
                m_heads[i] = moving;
        }

        Less m_less;
        Others m_others;
        std::size_t m_othersLeft;
        Entry m_other{};
        std::vector<Head> m_heads;
    };

private:
    struct Chunk
    {
        Entry *entries;
        std::size_t count;
        std::size_t capacity;
    };
    void addChunk();
    // Below this many entries a chunk is sorted by comparisons.
    static constexpr std::size_t RadixMinimum = 256;
    // Room for count entries while a chunk is sorted.
    static Entry *takeScratch(std::size_t count);
    struct ScratchRelease
    {
        void operator()(Entry *scratch) const noexcept;
    };
    // Stable sort of count entries by prefix alone, through scratch.
    static void sortByPrefix(Entry *entries, std::size_t count, Entry *scratch);

    std::vector<Chunk> m_chunks;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

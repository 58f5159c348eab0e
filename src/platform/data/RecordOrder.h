#pragma once
// Record ids in some order, with look-up by rank and insertion and removal at
// a rank in O(log n): the entries sit in blocks of at most 2 * BlockSize, and
// a Fenwick tree over the block sizes turns a rank into (block, offset) and
// back. Each entry carries, beside the id, an order-preserving 64-bit prefix
// of the row's first key, so most comparisons of a search stay inside the
// index's own memory. 16 bytes per id plus the blocks' slack.
#include <cstdint>
#include <vector>

class RecordOrder
{
public:
    struct Entry
    {
        std::uint64_t prefix;
        std::uint32_t id;
    };

    static constexpr int BlockSize = 256;

    int size() const { return m_size; }
    std::uint32_t at(int rank) const { return entryAt(rank).id; }
    const Entry &entryAt(int rank) const;
    // The last entry; the order must not be empty.
    const Entry &back() const { return m_blocks.back().back(); }
    void insert(int rank, Entry entry);
    void erase(int rank);
    void clear();
    // Replaces the content with ids, already in order.
    void assign(const std::vector<Entry> &entries);
    // Rewrites every entry's prefix in place (the order must not change).
    template <class Prefix>
    void refreshPrefixes(Prefix prefixOf)
    {
        for (auto &block : m_blocks)
            for (Entry &e : block)
                e.prefix = prefixOf(e.id);
    }

    // The first rank whose entry is not "before" (entries must be
    // partitioned: every entry for which before() is true comes first).
    template <class Before>
    int partitionPoint(Before before) const
    {
        int lo = 0;
        int hi = static_cast<int>(m_blocks.size());
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (before(m_blocks[mid].back()))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == static_cast<int>(m_blocks.size()))
            return m_size;
        const std::vector<Entry> &block = m_blocks[lo];
        int first = 0;
        int last = static_cast<int>(block.size());
        while (first < last) {
            const int mid = (first + last) / 2;
            if (before(block[mid]))
                first = mid + 1;
            else
                last = mid;
        }
        return prefix(lo) + first;
    }

private:
    // Sum of the sizes of the blocks before block.
    int prefix(int block) const;
    void locate(int rank, int &block, int &offset) const;
    void rebuildTree();
    void addToTree(int block, int delta);

    std::vector<std::vector<Entry>> m_blocks;
    std::vector<int> m_tree;
    int m_size = 0;
};

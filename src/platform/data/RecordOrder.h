#pragma once
// Record ids in some order, with look-up by rank and insertion and removal at
// a rank in O(log n): the ids sit in blocks of at most 2 * BlockSize, and a
// Fenwick tree over the block sizes turns a rank into (block, offset) and back.
// Four bytes per id plus the blocks' slack.
#include <cstdint>
#include <vector>

class RecordOrder
{
public:
    static constexpr int BlockSize = 256;

    int size() const { return m_size; }
    std::uint32_t at(int rank) const;
    void insert(int rank, std::uint32_t id);
    void erase(int rank);
    void clear();
    // Replaces the content with ids, already in order.
    void assign(const std::vector<std::uint32_t> &ids);

    // The first rank whose id is not "before" (ids must be partitioned:
    // every id for which before() is true comes first).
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
        const std::vector<std::uint32_t> &block = m_blocks[lo];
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

    std::vector<std::vector<std::uint32_t>> m_blocks;
    std::vector<int> m_tree;
    int m_size = 0;
};

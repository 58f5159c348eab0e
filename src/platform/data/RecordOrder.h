#pragma once
// Record ids in some order, with look-up by rank and insertion and removal at
// a rank in O(log n): the entries sit in blocks of at most BlockCapacity, and
// a Fenwick tree over the block sizes turns a rank into (block, offset) and
// back. Each entry carries, beside the id, an order-preserving 64-bit prefix
// of the row's first key and a 32-bit one of its second, so most
// comparisons of a search stay inside the index's own memory. The last
// entry of every block sits in one small array of its own, so the search
// among blocks reads a few tens of kilobytes for a million rows, not the
// whole block list. About 16 bytes per id when the ids arrive in order, up
// to twice that after inserts at random places. A block keeps free room at
// both ends, so an insert or a removal shifts whichever side of it is
// shorter.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class RecordOrder
{
public:
    struct Entry
    {
        std::uint64_t prefix;
        std::uint32_t id;
        // A 32-bit summary of the second key, in room the alignment leaves free.
        std::uint32_t second = 0;
    };

    static constexpr int BlockCapacity = 512;
    // A block keeps a fence: the prefix in every FenceStep-th slot (0 in the
    // free room before the entries, all ones after them). It follows the
    // slots, not the entries, so a shift rewrites only the part over what
    // moved, which is in the cache already.
    static constexpr int FenceStep = 32;
    static constexpr int FenceCount = BlockCapacity / FenceStep;

    // Where an entry sits, or goes: a block and the offset in it. Past the
    // end is the last block's count ({0, 0} when empty).
    struct Place
    {
        int block;
        int offset;
    };

    RecordOrder();
    ~RecordOrder();
    RecordOrder(const RecordOrder &) = delete;
    RecordOrder &operator=(const RecordOrder &) = delete;

    int size() const { return m_size; }
    std::uint32_t at(int rank) const { return entryAt(rank).id; }
    const Entry &entryAt(int rank) const;
    // The last entry; the order must not be empty.
    const Entry &back() const { return m_lasts.back(); }
    void insert(int rank, Entry entry);
    // insert at a place found by place(), without turning it into a rank and back.
    void insert(Place place, Entry entry);
    Place endPlace() const;
    int rankOf(Place place) const { return prefix(place.block) + place.offset; }
    void erase(int rank);
    void clear();
    // Replaces the content with entries, already in order.
    void assign(const std::vector<Entry> &entries);
    // Replaces the content with count entries that next() hands out in
    // order. next() may read this order: its entries go only once the new
    // ones are all in place, and stay as they were if that fails.
    template <class Next>
    void assignFrom(std::size_t count, Next next)
    {
        RecordOrder built;
        built.reserveBlocks(count);
        for (std::size_t start = 0; start < count; start += FillOnAssign) {
            const int n = static_cast<int>(std::min(count - start, FillOnAssign));
            Block &block = built.newBlock(static_cast<int>(built.m_blocks.size()), (BlockCapacity - n) / 2);
            for (int i = 0; i < n; ++i)
                block.entries[i] = next();
            block.count = n;
            built.finishBlock(block);
        }
        built.m_size = static_cast<int>(count);
        built.rebuildTree();
        swap(built);
    }
    // Appends every entry, in order, to out.
    void copyTo(std::vector<Entry> &out) const;
    // Rewrites every entry's prefix in place (the order must not change); for
    // the natural order, which has no second key.
    template <class Prefix>
    void refreshPrefixes(Prefix prefixOf)
    {
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            Block &block = m_blocks[b];
            for (int i = 0; i < block.count; ++i)
                block.entries[i].prefix = prefixOf(block.entries[i].id);
            m_lasts[b] = block.entries[block.count - 1];
            refreshFence(block, 0, BlockCapacity - 1);
        }
    }

    // The first rank whose entry is not "before". Entries must be
    // partitioned (every entry for which before() holds comes first), and
    // before() must hold for every entry whose prefix is below `prefix` and
    // for none whose prefix is above it: the search then reads the block's
    // fence of prefixes, and only the few entries between two fences.
    // found, when given, receives the entry at the returned rank (null past the end).
    template <class Before>
    int partitionPoint(std::uint64_t prefix, Before before, const Entry **found = nullptr) const
    {
        const Place at = place(prefix, before);
        if (found) {
            const bool past = m_blocks.empty() || at.offset == m_blocks[at.block].count;
            *found = past ? nullptr : m_blocks[at.block].entries + at.offset;
        }
        return rankOf(at);
    }
    // partitionPoint as a place.
    template <class Before>
    Place place(std::uint64_t prefix, Before before) const
    {
        int lo = 0;
        int hi = static_cast<int>(m_blocks.size());
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (before(m_lasts[mid]))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == static_cast<int>(m_blocks.size()))
            return endPlace();
        const Block &block = m_blocks[lo];
        const std::uint64_t *fence = block.fence;
        // Counting rather than branching: the fence's cache lines load together.
        int below = 0;
        int notAbove = 0;
        for (int j = 0; j < FenceCount; ++j) {
            below += fence[j] < prefix;
            notAbove += fence[j] <= prefix;
        }
        // Slots, then offsets among the entries.
        int first = below > 0 ? (below - 1) * FenceStep + 1 : 0;
        int last = notAbove < FenceCount ? notAbove * FenceStep : BlockCapacity;
        first = first > block.head ? first - block.head : 0;
        last = last - block.head < block.count ? last - block.head : block.count;
        for (int i = first; i < last; i += 4)
            __builtin_prefetch(block.entries + i);
        while (first < last) {
            const int mid = (first + last) / 2;
            if (before(block.entries[mid]))
                first = mid + 1;
            else
                last = mid;
        }
        return {lo, first};
    }

private:
    // Blocks made by an assign are three quarters full, so inserts that
    // follow seldom split one.
    static constexpr std::size_t FillOnAssign = BlockCapacity * 3 / 4;

    struct Block
    {
        // The first entry; the block's slots start `head` entries before it.
        Entry *entries;
        std::uint64_t *fence;
        int count;
        int head;
    };
    class BlockPool;

    // Rewrites the fence over slots [from, to].
    static void refreshFence(const Block &block, int from, int to);
    // Sum of the sizes of the blocks before block.
    int prefix(int block) const;
    void locate(int rank, int &block, int &offset) const;
    // The tree's node for a block just added at the end.
    void appendTreeNode();
    void rebuildTree();
    void addToTree(int block, int delta);
    // Inserts an empty block at position `at`, its free room `head` entries
    // before and the rest after (the tree is left to the caller).
    Block &newBlock(int at, int head);
    // Moves a block's entries to the middle of its storage.
    static void centre(Block &block);
    void reserveBlocks(std::size_t entries);
    // The last entry and the fence of a block just filled at the end.
    void finishBlock(const Block &block);
    void swap(RecordOrder &other) noexcept;

    std::vector<Block> m_blocks;
    // The last entry of each block.
    std::vector<Entry> m_lasts;
    std::vector<int> m_tree;
    int m_size = 0;
    std::unique_ptr<BlockPool> m_pool;
    // The place entryAt() found last, so that reads in rank order step to
    // the next entry without a descent; forgotten by every change of places.
    mutable int m_lastRank = -1;
    mutable int m_lastBlock = 0;
    mutable int m_lastOffset = 0;
};

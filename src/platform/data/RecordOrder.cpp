/*
 * Keeps a ranked sequence of entries in fixed-size blocks, with three things derived from them:
 * the last entry of each block, a fence of prefixes per block, and a Fenwick tree of block sizes.
 * insert and erase find a block, shift entries inside it, then bring all three up to date before
 * returning. Splitting or dropping a block renumbers those after it, so the tree is rebuilt;
 * otherwise only the nodes covering one block change. A block that becomes empty is dropped at
 * once, so a listed block holds at least one entry between calls.
 */
#include "RecordOrder.h"

#include "PrefaultedBlock.h"

#include <algorithm>
#include <cassert>
#include <cstring>

// Block storage taken from slabs that double in size up to MaxSlabBlocks
// blocks, as many as one huge page holds (PrefaultedBlock); freed blocks are
// reused, slabs go when the order goes. A slab's fences sit together after
// its slots: a search reads a fence, then a few slots, and the fences of a
// large order then stay in the cache.
class RecordOrder::BlockPool
{
public:
    static constexpr std::size_t SlotBytes = sizeof(Entry) * BlockCapacity;
    static constexpr std::size_t FenceBytes = sizeof(std::uint64_t) * FenceCount;
    // With 16-byte entries a block takes 8192 bytes of slots and 128 of fence, so 2 MiB holds 252
    // blocks.
    static constexpr int MaxSlabBlocks = int((std::size_t(2) << 20) / (SlotBytes + FenceBytes));

    struct Storage
    {
        Entry *entries;
        std::uint64_t *fence;
    };

    ~BlockPool() { releaseAll(); }

    Storage take()
    {
        if (m_free.empty())
            addSlab();
        const Storage storage = m_free.back();
        m_free.pop_back();
        return storage;
    }
    void give(Storage storage) { m_free.push_back(storage); }
    void releaseAll()
    {
        for (void *slab : m_slabs)
            PrefaultedBlock::release(slab);
        m_slabs.clear();
        m_free.clear();
        m_nextSlabBlocks = 1;
    }

private:
    void addSlab()
    {
        const int blocks = m_nextSlabBlocks;
        m_free.reserve(m_free.size() + blocks);
        auto *slab = static_cast<std::byte *>(PrefaultedBlock::allocate((SlotBytes + FenceBytes) * blocks));
        m_slabs.push_back(slab);
        std::byte *fences = slab + SlotBytes * blocks;
        // Pushed from the last to the first, because take() pops from the back: blocks of a fresh
        // slab are then handed out in address order.
        for (int i = blocks - 1; i >= 0; --i)
            m_free.push_back({reinterpret_cast<Entry *>(slab + i * SlotBytes),
                              reinterpret_cast<std::uint64_t *>(fences + i * FenceBytes)});
        m_nextSlabBlocks = std::min(MaxSlabBlocks, blocks * 2);
    }

    std::vector<void *> m_slabs;
    std::vector<Storage> m_free;
    int m_nextSlabBlocks = 1;
};

RecordOrder::RecordOrder() : m_pool(std::make_unique<BlockPool>()) {}

RecordOrder::~RecordOrder() = default;

void RecordOrder::refreshFence(const Block &block, int from, int to)
{
    std::uint64_t *fence = block.fence;
    const Entry *storage = block.entries - block.head;
    const int end = block.head + block.count;
    // Rounds from up to the next fenced slot: for slots 33 to 70 only slot 64 is rewritten.
    for (int j = (from + FenceStep - 1) / FenceStep; j * FenceStep <= to && j < FenceCount; ++j) {
        const int slot = j * FenceStep;
        fence[j] = slot < block.head ? 0 : slot >= end ? ~std::uint64_t(0) : storage[slot].prefix;
    }
}

// Steps from the remembered place when rank is the next one, moves to the following block when
// this one is used up, and descends the tree for any other rank but the remembered one. Offset 0
// of the following block exists because no empty block stays listed.
const RecordOrder::Entry &RecordOrder::entryAt(int rank) const
{
    const bool next = m_lastRank >= 0 && rank == m_lastRank + 1;
    if (next && m_lastOffset + 1 < m_blocks[size_t(m_lastBlock)].count) {
        ++m_lastOffset;
    } else if (next && size_t(m_lastBlock) + 1 < m_blocks.size()) {
        ++m_lastBlock;
        m_lastOffset = 0;
    } else if (m_lastRank < 0 || rank != m_lastRank) {
        locate(rank, m_lastBlock, m_lastOffset);
    }
    m_lastRank = rank;
    return m_blocks[size_t(m_lastBlock)].entries[m_lastOffset];
}

RecordOrder::Block &RecordOrder::newBlock(int at, int head)
{
    // Room first: nothing below can fail once the storage is taken.
    if (m_blocks.size() == m_blocks.capacity())
        m_blocks.reserve(m_blocks.size() * 2 + 8);
    if (m_lasts.size() == m_lasts.capacity())
        m_lasts.reserve(m_lasts.size() * 2 + 8);
    const BlockPool::Storage storage = m_pool->take();
    m_lasts.insert(m_lasts.begin() + at, Entry{});
    Block &block = *m_blocks.insert(m_blocks.begin() + at, Block{storage.entries + head, storage.fence, 0, head});
    // The storage may be a reused one that still carries the fence of its former block.
    refreshFence(block, 0, BlockCapacity - 1);
    return block;
}

// Splits the free room evenly: 256 entries go to slots 128 to 383. The old and new ranges may
// overlap, hence memmove.
void RecordOrder::centre(Block &block)
{
    const int head = (BlockCapacity - block.count) / 2;
    Entry *storage = block.entries - block.head;
    std::memmove(storage + head, block.entries, sizeof(Entry) * block.count);
    block.entries = storage + head;
    block.head = head;
    refreshFence(block, 0, BlockCapacity - 1);
}

RecordOrder::Place RecordOrder::endPlace() const
{
    if (m_blocks.empty())
        return {0, 0};
    const int last = static_cast<int>(m_blocks.size()) - 1;
    return {last, m_blocks[last].count};
}

void RecordOrder::insert(int rank, Entry entry)
{
    // locate() accepts only ranks below m_size, so an append takes its place from the last block
    // instead.
    if (rank >= m_size) {
        insert(endPlace(), entry);
        return;
    }
    Place at{};
    locate(rank, at.block, at.offset);
    insert(at, entry);
}

void RecordOrder::insert(Place at, Entry entry)
{
    m_lastRank = -1;
    // Rows added at the end, with room left in the last block: nothing moves.
    if (!m_blocks.empty() && at.block == static_cast<int>(m_blocks.size()) - 1) {
        Block &last = m_blocks.back();
        const int slot = last.head + last.count;
        if (at.offset == last.count && slot < BlockCapacity) {
            last.entries[last.count++] = entry;
            m_lasts.back() = entry;
            // Fences past the end are already all ones, so an append changes one only when it
            // lands on a fenced slot.
            if (slot % FenceStep == 0)
                last.fence[slot / FenceStep] = entry.prefix;
            ++m_size;
            addToTree(at.block, 1);
            return;
        }
    }
    if (m_blocks.empty()) {
        newBlock(0, 0);
        rebuildTree();
        at = {0, 0};
    }
    int block = at.block;
    int offset = at.offset;
    bool treeStale = false;
    if (m_blocks[block].count == BlockCapacity) {
        if (block == static_cast<int>(m_blocks.size()) - 1 && offset == BlockCapacity) {
            // Rows added at the end fill each block whole. The tree gains the
            // new block's node rather than being built again: a rebuild per
            // block made a million appends cost as much as 2000 squared steps.
            ++block;
            offset = 0;
            newBlock(block, 0);
            appendTreeNode();
        } else {
            treeStale = true;
            // Both halves in the middle of their storage, with room either side.
            const int half = BlockCapacity / 2;
            Block &tail = newBlock(block + 1, (BlockCapacity - (BlockCapacity - half)) / 2);
            // Looked up only after newBlock(), which may reallocate m_blocks and leave an earlier
            // reference dangling.
            Block &full = m_blocks[block];
            std::memcpy(tail.entries, full.entries + half, sizeof(Entry) * (BlockCapacity - half));
            tail.count = BlockCapacity - half;
            // The tail inherits the old last entry, so this copy must come before the first half
            // gets its own.
            m_lasts[block + 1] = m_lasts[block];
            full.count = half;
            m_lasts[block] = full.entries[half - 1];
            centre(full);
            refreshFence(tail, 0, BlockCapacity - 1);
            // An offset of exactly half stays at the end of the first block; 300 becomes offset 44
            // in the second.
            if (offset > half) {
                ++block;
                offset -= half;
            }
        }
    }
    Block &target = m_blocks[block];
    const int tailRoom = BlockCapacity - target.head - target.count;
    // The shorter side moves: at offset 30 of 100 entries, the 30 before it shift down one slot.
    bool shiftHead = offset < target.count - offset;
    if (shiftHead ? target.head == 0 : tailRoom == 0) {
        // With two or more free slots centring leaves at least one at each end. With a single free
        // slot it must be at the other end, so the shift changes direction: head 1, 511 entries
        // and no tail room means an append moves all 511 down.
        if (target.head + tailRoom >= 2)
            centre(target);
        else
            shiftHead = !shiftHead;
    }
    if (shiftHead) {
        std::memmove(target.entries - 1, target.entries, sizeof(Entry) * offset);
        --target.entries;
        --target.head;
    } else {
        std::memmove(target.entries + offset + 1, target.entries + offset, sizeof(Entry) * (target.count - offset));
    }
    target.entries[offset] = entry;
    ++target.count;
    if (offset == target.count - 1)
        m_lasts[block] = entry;
    // The slots that moved, and the new one.
    if (shiftHead)
        refreshFence(target, target.head, target.head + offset);
    else
        refreshFence(target, target.head + offset, target.head + target.count - 1);
    ++m_size;
    // After a split the rebuild already counts the new entry, so adding 1 as well would count it
    // twice.
    if (treeStale)
        rebuildTree();
    else
        addToTree(block, 1);
}

void RecordOrder::erase(int rank)
{
    m_lastRank = -1;
    int block = 0;
    int offset = 0;
    locate(rank, block, offset);
    Block &target = m_blocks[block];
    --m_size;
    // Closes the gap from the shorter side. The refreshed range includes the slot given up at that
    // end, whose fence must turn to 0 before the entries or to all ones after them.
    if (offset < target.count - 1 - offset) {
        std::memmove(target.entries + 1, target.entries, sizeof(Entry) * offset);
        ++target.entries;
        ++target.head;
        --target.count;
        refreshFence(target, target.head - 1, target.head + offset - 1);
    } else {
        std::memmove(target.entries + offset, target.entries + offset + 1,
                     sizeof(Entry) * (target.count - offset - 1));
        --target.count;
        refreshFence(target, target.head + offset, target.head + target.count);
    }
    if (target.count == 0) {
        // The pool expects the start of the storage, which lies head slots before the first entry.
        m_pool->give({target.entries - target.head, target.fence});
        m_blocks.erase(m_blocks.begin() + block);
        m_lasts.erase(m_lasts.begin() + block);
        rebuildTree();
    } else {
        m_lasts[block] = target.entries[target.count - 1];
        addToTree(block, -1);
    }
}

void RecordOrder::clear()
{
    m_lastRank = -1;
    m_blocks.clear();
    m_lasts.clear();
    m_tree.clear();
    m_size = 0;
    // Last, since this frees the slabs that the blocks pointed into.
    m_pool->releaseAll();
}

void RecordOrder::assign(const std::vector<Entry> &entries)
{
    const Entry *next = entries.data();
    assignFrom(entries.size(), [&next] { return *next++; });
}

void RecordOrder::reserveBlocks(std::size_t entries)
{
    // Rounds up: 1000 entries at 384 a block reserve 3 blocks.
    m_blocks.reserve((entries + FillOnAssign - 1) / FillOnAssign);
    m_lasts.reserve(m_blocks.capacity());
}

void RecordOrder::finishBlock(const Block &block)
{
    m_lasts.back() = block.entries[block.count - 1];
    refreshFence(block, 0, BlockCapacity - 1);
}

void RecordOrder::swap(RecordOrder &other) noexcept
{
    m_blocks.swap(other.m_blocks);
    m_lasts.swap(other.m_lasts);
    m_tree.swap(other.m_tree);
    std::swap(m_size, other.m_size);
    // The pool goes along with the blocks because it owns their storage; in assignFrom() the old
    // entries are then freed with the temporary order.
    m_pool.swap(other.m_pool);
    m_lastRank = -1;
    other.m_lastRank = -1;
}

void RecordOrder::copyTo(std::vector<Entry> &out) const
{
    for (const Block &block : m_blocks)
        out.insert(out.end(), block.entries, block.entries + block.count);
}

// Each step drops the lowest set bit: for block 6 it adds node 6 (blocks 4 and 5) and node 4
// (blocks 0 to 3).
int RecordOrder::prefix(int block) const
{
    int sum = 0;
    for (int i = block; i > 0; i -= i & -i)
        sum += m_tree[i];
    return sum;
}

void RecordOrder::addToTree(int block, int delta)
{
    // Tree nodes count from 1, so block 2 starts at node 3 and goes on to 4, 8 and so on while
    // they exist.
    for (int i = block + 1; i < static_cast<int>(m_tree.size()); i += i & -i)
        m_tree[i] += delta;
}

void RecordOrder::appendTreeNode()
{
    // Node i sums blocks (i - lowbit(i), i]; the last of them, just added, is empty.
    const int i = static_cast<int>(m_blocks.size());
    // Needs nodes up to i - 1 in place. For i = 6 it yields the size of block 4, as block 5 is
    // still empty.
    m_tree.push_back(prefix(i - 1) - prefix(i - (i & -i)));
}

void RecordOrder::rebuildTree()
{
    const int n = static_cast<int>(m_blocks.size());
    m_tree.assign(n + 1, 0);
    // One pass is enough: a node's children have lower numbers, so its sum is complete when it is
    // passed to the parent.
    for (int i = 1; i <= n; ++i) {
        m_tree[i] += m_blocks[i - 1].count;
        const int parent = i + (i & -i);
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
}

// Descends the Fenwick tree to the block holding rank.
void RecordOrder::locate(int rank, int &block, int &offset) const
{
    assert(rank >= 0 && rank < m_size);
    const int n = static_cast<int>(m_tree.size()) - 1;
    int pos = 0;
    int remaining = rank;
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    for (; step > 0; step /= 2) {
        // Skips whole runs of blocks that end at or before the rank. With sizes 3, 5, 2 the nodes
        // are 3, 8, 2; rank 6 passes over 8, takes 3 and ends at block 1, offset 3. Equality also
        // skips, so rank 3 is offset 0 of block 1, not one past block 0.
        if (pos + step <= n && m_tree[pos + step] <= remaining) {
            pos += step;
            remaining -= m_tree[pos];
        }
    }
    block = pos;
    offset = remaining;
}

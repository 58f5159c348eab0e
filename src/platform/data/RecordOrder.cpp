#include "RecordOrder.h"

#include <cassert>

const RecordOrder::Entry &RecordOrder::entryAt(int rank) const
{
    int block = 0;
    int offset = 0;
    locate(rank, block, offset);
    return m_blocks[block][offset];
}

void RecordOrder::insert(int rank, Entry entry)
{
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(BlockSize);
        rebuildTree();
    }
    int block = 0;
    int offset = 0;
    if (rank >= m_size) {
        block = static_cast<int>(m_blocks.size()) - 1;
        offset = static_cast<int>(m_blocks[block].size());
    } else {
        locate(rank, block, offset);
    }
    std::vector<Entry> &ids = m_blocks[block];
    ids.insert(ids.begin() + offset, entry);
    ++m_size;
    if (static_cast<int>(ids.size()) >= 2 * BlockSize) {
        std::vector<Entry> tail;
        tail.reserve(2 * BlockSize);
        tail.assign(ids.begin() + BlockSize, ids.end());
        ids.resize(BlockSize);
        m_blocks.insert(m_blocks.begin() + block + 1, std::move(tail));
        rebuildTree();
    } else {
        addToTree(block, 1);
    }
}

void RecordOrder::erase(int rank)
{
    int block = 0;
    int offset = 0;
    locate(rank, block, offset);
    std::vector<Entry> &ids = m_blocks[block];
    ids.erase(ids.begin() + offset);
    --m_size;
    if (ids.empty()) {
        m_blocks.erase(m_blocks.begin() + block);
        rebuildTree();
    } else {
        addToTree(block, -1);
    }
}

void RecordOrder::clear()
{
    m_blocks.clear();
    m_tree.clear();
    m_size = 0;
}

void RecordOrder::assign(const std::vector<Entry> &ids)
{
    clear();
    for (std::size_t start = 0; start < ids.size(); start += BlockSize) {
        const std::size_t end = std::min(ids.size(), start + BlockSize);
        m_blocks.emplace_back(ids.begin() + start, ids.begin() + end);
    }
    m_size = static_cast<int>(ids.size());
    rebuildTree();
}

int RecordOrder::prefix(int block) const
{
    int sum = 0;
    for (int i = block; i > 0; i -= i & -i)
        sum += m_tree[i];
    return sum;
}

void RecordOrder::addToTree(int block, int delta)
{
    for (int i = block + 1; i < static_cast<int>(m_tree.size()); i += i & -i)
        m_tree[i] += delta;
}

void RecordOrder::rebuildTree()
{
    const int n = static_cast<int>(m_blocks.size());
    m_tree.assign(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        m_tree[i] += static_cast<int>(m_blocks[i - 1].size());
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
        if (pos + step <= n && m_tree[pos + step] <= remaining) {
            pos += step;
            remaining -= m_tree[pos];
        }
    }
    block = pos;
    offset = remaining;
}

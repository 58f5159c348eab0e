/*
 * Grows the row store a chunk at a time, each addChunk starting where the previous capacity ended.
 */
#include "ChunkedRows.h"

#include "PrefaultedBlock.h"

#include <algorithm>

std::size_t ChunkedRows::rowsInChunk(std::size_t chunk)
{
    return std::size_t(1) << std::min(FirstBits + chunk, LastBits);
}

std::size_t ChunkedRows::addChunk()
{
    const std::size_t rows = rowsInChunk(m_chunks.size());
    // Room for the pointer comes first: push_back then cannot throw and lose the block just
    // allocated.
    m_chunks.reserve(m_chunks.size() + 1);
    m_chunks.push_back(static_cast<std::byte *>(PrefaultedBlock::allocate(rows * m_stride)));
    const std::size_t first = m_capacity;
    m_capacity += rows;
    return first;
}

void ChunkedRows::releaseAll()
{
    for (std::byte *chunk : m_chunks)
        PrefaultedBlock::release(chunk);
    m_chunks.clear();
    m_capacity = 0;
}

#pragma once
// A growable array kept in fixed chunks of 65536 values: growing never moves
// or copies what is stored, so a column of a million rows is written once.
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class ChunkedColumn
{
public:
    static constexpr std::size_t ChunkBits = 16;
    static constexpr std::size_t ChunkSize = std::size_t(1) << ChunkBits;

    std::size_t size() const { return m_size; }
    T &operator[](std::size_t i) { return m_chunks[i >> ChunkBits][i & (ChunkSize - 1)]; }
    const T &operator[](std::size_t i) const { return m_chunks[i >> ChunkBits][i & (ChunkSize - 1)]; }

    // Grows to at least size values; new values are `fill`.
    void resize(std::size_t size, const T &fill = T())
    {
        while (m_chunks.size() * ChunkSize < size) {
            auto chunk = std::make_unique<T[]>(ChunkSize);
            for (std::size_t i = 0; i < ChunkSize; ++i)
                chunk[i] = fill;
            m_chunks.push_back(std::move(chunk));
        }
        if (size > m_size)
            m_size = size;
    }
    void clear()
    {
        m_chunks.clear();
        m_size = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_size = 0;
};

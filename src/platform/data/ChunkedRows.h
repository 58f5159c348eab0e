#pragma once
// Fixed-size rows of raw bytes kept in chunks: growing never moves what is
// stored, so a table of a million rows is written once. The first chunk
// holds 1024 rows and each next one twice as many, up to 65536 per chunk: a
// table of a few rows costs a few kilobytes. The owner builds and destroys
// the objects inside the rows; this class only hands out the bytes.
#include <bit>
#include <cstddef>
#include <vector>

class ChunkedRows
{
public:
    // stride: bytes per row, a multiple of 8.
    explicit ChunkedRows(std::size_t stride) : m_stride(stride) {}
    ~ChunkedRows() { releaseAll(); }
    ChunkedRows(const ChunkedRows &) = delete;
    ChunkedRows &operator=(const ChunkedRows &) = delete;

    std::size_t stride() const { return m_stride; }
    // Rows whose bytes exist.
    std::size_t capacity() const { return m_capacity; }
    std::byte *operator[](std::size_t row) const
    {
        const std::size_t j = row + (std::size_t(1) << FirstBits);
        if (j >> LastBits)
            return m_chunks[(j >> LastBits) + (LastBits - FirstBits - 1)] + (j & LastMask) * m_stride;
        const int width = std::bit_width(j);
        return m_chunks[width - FirstBits - 1] + (j & ((std::size_t(1) << (width - 1)) - 1)) * m_stride;
    }
    // Adds a chunk of uninitialised rows; returns its first row.
    std::size_t addChunk();
    // Frees every chunk; the owner has destroyed what the rows held.
    void releaseAll();

private:
    static constexpr std::size_t FirstBits = 10;
    static constexpr std::size_t LastBits = 16;
    static constexpr std::size_t LastMask = (std::size_t(1) << LastBits) - 1;
    static std::size_t rowsInChunk(std::size_t chunk);

    std::size_t m_stride;
    std::vector<std::byte *> m_chunks;
    std::size_t m_capacity = 0;
};

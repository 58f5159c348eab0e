#pragma once
// Little-endian reads from a byte buffer that never go past its end: a read
// outside the buffer gives 0, so a lying header cannot make us read stray memory.
#include <QByteArray>
#include <cstdint>

class ByteView
{
public:
    explicit ByteView(const QByteArray &bytes)
        : m_data(reinterpret_cast<const unsigned char *>(bytes.constData())), m_size(bytes.size())
    {
    }

    bool contains(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    int u8(qint64 offset) const { return contains(offset, 1) ? m_data[offset] : 0; }
    int u16(qint64 offset) const
    {
        return contains(offset, 2) ? m_data[offset] | (m_data[offset + 1] << 8) : 0;
    }
    int i16(qint64 offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(qint64 offset) const
    {
        if (!contains(offset, 4))
            return 0;
        return std::uint32_t(m_data[offset]) | (std::uint32_t(m_data[offset + 1]) << 8)
            | (std::uint32_t(m_data[offset + 2]) << 16) | (std::uint32_t(m_data[offset + 3]) << 24);
    }
    QByteArray slice(qint64 offset, qint64 length) const
    {
        if (!contains(offset, length))
            return {};
        return QByteArray(reinterpret_cast<const char *>(m_data + offset), length);
    }

private:
    const unsigned char *m_data;
    qint64 m_size;
};

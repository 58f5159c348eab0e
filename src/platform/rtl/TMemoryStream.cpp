#include "TMemoryStream.h"

#include "TFileStream.h"

#include <algorithm>
#include <cstring>

qint64 TMemoryStream::Read(void *Buffer, qint64 Count)
{
    const qint64 n = std::clamp<qint64>(m_bytes.size() - m_position, 0, std::max<qint64>(Count, 0));
    if (n > 0)
        std::memcpy(Buffer, m_bytes.constData() + m_position, size_t(n));
    m_position += n;
    return n;
}

qint64 TMemoryStream::Write(const void *Buffer, qint64 Count)
{
    if (Count <= 0)
        return 0;
    const qint64 end = m_position + Count;
    if (end > m_bytes.size())
        m_bytes.resize(end, '\0');
    std::memcpy(m_bytes.data() + m_position, Buffer, size_t(Count));
    m_position = end;
    return Count;
}

qint64 TMemoryStream::Seek(qint64 Offset, TSeekOrigin Origin)
{
    const qint64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? m_position : m_bytes.size();
    m_position = checkedPosition(base + Offset);
    return m_position;
}

void TMemoryStream::SetSize(qint64 NewSize)
{
    m_bytes.resize(checkedPosition(NewSize), '\0');
    m_position = std::min(m_position, NewSize);
}

void TMemoryStream::Clear()
{
    m_bytes.clear();
    m_position = 0;
}

void TMemoryStream::LoadFromStream(TStream &Source)
{
    Source.SetPosition(0);
    QByteArray bytes(Source.Size(), Qt::Uninitialized);
    Source.ReadBuffer(bytes.data(), bytes.size());
    m_bytes = std::move(bytes);
    m_position = 0;
}

void TMemoryStream::LoadFromFile(const QString &FileName)
{
    TFileStream file(FileName, fmOpenRead);
    LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream &Dest) const
{
    Dest.WriteBuffer(m_bytes.constData(), m_bytes.size());
}

void TMemoryStream::SaveToFile(const QString &FileName) const
{
    TFileStream file(FileName, fmCreate);
    SaveToStream(file);
}

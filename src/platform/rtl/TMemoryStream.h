#pragma once
// A stream over bytes held in memory.
#include "TStream.h"

#include <QByteArray>
#include <QString>

class TMemoryStream : public TStream
{
public:
    qint64 Read(void *Buffer, qint64 Count) override;
    qint64 Write(const void *Buffer, qint64 Count) override;
    qint64 Seek(qint64 Offset, TSeekOrigin Origin) override;
    qint64 Size() const override { return m_bytes.size(); }
    // Bytes added are zeros; a position past the new end moves to it.
    void SetSize(qint64 NewSize) override;

    const char *Memory() const { return m_bytes.constData(); }
    const QByteArray &Bytes() const { return m_bytes; }
    void Clear();
    // The whole of Source from its start, or the file's bytes; the position
    // goes back to 0.
    void LoadFromStream(TStream &Source);
    void LoadFromFile(const QString &FileName);
    // Every byte, whatever the position.
    void SaveToStream(TStream &Dest) const;
    void SaveToFile(const QString &FileName) const;

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};

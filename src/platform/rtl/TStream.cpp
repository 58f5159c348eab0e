#include "TStream.h"

#include "Exceptions.h"

#include <algorithm>
#include <vector>

void TStream::ReadBuffer(void *Buffer, qint64 Count)
{
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EReadError(QStringLiteral("Erreur de lecture du flux"));
}

void TStream::WriteBuffer(const void *Buffer, qint64 Count)
{
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EWriteError(QStringLiteral("Erreur d'écriture dans le flux"));
}

qint64 TStream::CopyFrom(TStream &Source, qint64 Count)
{
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    constexpr qint64 ChunkSize = 61440;
    std::vector<char> chunk(size_t(std::min(Count, ChunkSize)));
    qint64 left = Count;
    while (left > 0) {
        const qint64 n = std::min(left, ChunkSize);
        Source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= n;
    }
    return Count;
}

qint64 TStream::checkedPosition(qint64 position)
{
    if (position < 0)
        throw EStreamError(QStringLiteral("Position de flux invalide : %1").arg(position));
    return position;
}

#pragma once
// The platform's stream: bytes with a position and a size. Read and Write move
// what they can and say how much; ReadBuffer and WriteBuffer move all of it or
// raise. Sizes and positions are 64-bit byte counts.
#include <QtGlobal>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream
{
public:
    virtual ~TStream() = default;

    // Bytes moved; 0 at or past the end.
    virtual qint64 Read(void *Buffer, qint64 Count) = 0;
    virtual qint64 Write(const void *Buffer, qint64 Count) = 0;
    // The new position. A place past the end is allowed (a later write fills
    // the gap with zeros); one before the start raises EStreamError.
    virtual qint64 Seek(qint64 Offset, TSeekOrigin Origin) = 0;
    virtual qint64 Size() const = 0;
    virtual void SetSize(qint64 NewSize) = 0;

    qint64 Position() { return Seek(0, soCurrent); }
    void SetPosition(qint64 Value) { Seek(Value, soBeginning); }
    // EReadError when fewer than Count bytes are left.
    void ReadBuffer(void *Buffer, qint64 Count);
    // EWriteError when not every byte is written.
    void WriteBuffer(const void *Buffer, qint64 Count);
    // Count bytes from Source's position on (0: the whole of Source from its
    // start); the bytes copied.
    qint64 CopyFrom(TStream &Source, qint64 Count);

protected:
    // Raises for a place before the start.
    static qint64 checkedPosition(qint64 position);
};

#pragma once
// A stream over a file. fmCreate creates the file or empties it; the open
// modes need it to exist. Share modes are the platform's; a Linux file has
// no share lock, so they are accepted and have no effect.
#include "FileDescriptor.h"
#include "TStream.h"

#include <QString>

constexpr quint16 fmCreate = 0xFF00;
constexpr quint16 fmOpenRead = 0x0000;
constexpr quint16 fmOpenWrite = 0x0001;
constexpr quint16 fmOpenReadWrite = 0x0002;
constexpr quint16 fmShareCompat = 0x0000;
constexpr quint16 fmShareExclusive = 0x0010;
constexpr quint16 fmShareDenyWrite = 0x0020;
constexpr quint16 fmShareDenyRead = 0x0030;
constexpr quint16 fmShareDenyNone = 0x0040;

class TFileStream : public TStream
{
public:
    // EFCreateError or EFOpenError naming the file and the system's reason.
    TFileStream(const QString &FileName, quint16 Mode);

    qint64 Read(void *Buffer, qint64 Count) override;
    qint64 Write(const void *Buffer, qint64 Count) override;
    qint64 Seek(qint64 Offset, TSeekOrigin Origin) override;
    qint64 Size() const override;
    // The file is cut or grown with zeros; the position moves to the new end.
    void SetSize(qint64 NewSize) override;

    const QString &FileName() const { return m_fileName; }

private:
    QString m_fileName;
    FileDescriptor m_fd;
};

#include "TFileStream.h"

#include "Exceptions.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openFile(const QString &name, quint16 mode)
{
    const QByteArray path = QFile::encodeName(name);
    if ((mode & 0xFF00) == fmCreate)
        return ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const int access = (mode & 3) == fmOpenWrite ? O_WRONLY : (mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    return ::open(path.constData(), access | O_CLOEXEC);
}

QString reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

TFileStream::TFileStream(const QString &FileName, quint16 Mode) : m_fileName(FileName), m_fd(openFile(FileName, Mode))
{
    if (m_fd.get() >= 0)
        return;
    if ((Mode & 0xFF00) == fmCreate)
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1 (%2)").arg(FileName, reason()));
    throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1 (%2)").arg(FileName, reason()));
}

qint64 TFileStream::Read(void *Buffer, qint64 Count)
{
    qint64 done = 0;
    while (done < Count) {
        const ssize_t n = ::read(m_fd.get(), static_cast<char *>(Buffer) + done, size_t(Count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

qint64 TFileStream::Write(const void *Buffer, qint64 Count)
{
    qint64 done = 0;
    while (done < Count) {
        const ssize_t n = ::write(m_fd.get(), static_cast<const char *>(Buffer) + done, size_t(Count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

qint64 TFileStream::Seek(qint64 Offset, TSeekOrigin Origin)
{
    const qint64 base = Origin == soBeginning ? 0 : Origin == soCurrent ? ::lseek(m_fd.get(), 0, SEEK_CUR) : Size();
    const off_t at = ::lseek(m_fd.get(), off_t(checkedPosition(base + Offset)), SEEK_SET);
    if (at < 0)
        throw EStreamError(QStringLiteral("Erreur de positionnement dans le fichier %1 (%2)").arg(m_fileName, reason()));
    return at;
}

qint64 TFileStream::Size() const
{
    struct stat st;
    return ::fstat(m_fd.get(), &st) == 0 ? qint64(st.st_size) : 0;
}

void TFileStream::SetSize(qint64 NewSize)
{
    Seek(NewSize, soBeginning);
    if (::ftruncate(m_fd.get(), off_t(NewSize)) != 0)
        throw EStreamError(QStringLiteral("Impossible de changer la taille du fichier %1 (%2)").arg(m_fileName, reason()));
}

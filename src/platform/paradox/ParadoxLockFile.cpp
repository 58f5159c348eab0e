#include "ParadoxLockFile.h"
#include "platform/rtl/FileDescriptor.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {


QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// There is no query for it: an exclusive lock is tried on this probe's own
// descriptor and given back at once (it fails while any other holds a lock,
// shared or exclusive).
bool ParadoxLockFile::heldWithFlock(int fd)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::flock(fd, LOCK_UN);
            return false;
        }
        if (errno != EINTR)
            return errno == EWOULDBLOCK;
    }
}

ParadoxLockFile ParadoxLockFile::probe(const QString &path)
{
    ParadoxLockFile file;
    // Without blocking: a named pipe in its place must not stop the check.
    const int raw = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (raw < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            file.m_state = State::Unreadable;
            file.m_error = systemReason(errno);
        }
        return file;
    }
    const FileDescriptor fd(raw);

    // An open-file-description query sees traditional record locks of every
    // process (this one included) and OFD locks of every other description.
    struct flock query = {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    query.l_len = 0; // to the end of any size: the engine locks bytes far past the end
    if (::fcntl(fd.get(), F_OFD_GETLK, &query) != 0) {
        file.m_state = State::Unreadable;
        file.m_error = systemReason(errno);
        return file;
    }
    file.m_held = query.l_type != F_UNLCK || heldWithFlock(fd.get());
    file.m_state = State::Read;
    if (!file.m_held)
        return file;

    QByteArray bytes(MaxBytes, Qt::Uninitialized);
    qint64 length = 0;
    while (length < MaxBytes) {
        const ssize_t n = ::pread(fd.get(), bytes.data() + length, size_t(MaxBytes - length), length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.m_state = State::Unreadable;
            file.m_error = systemReason(errno);
            return file;
        }
        if (n == 0)
            break;
        length += n;
    }
    bytes.truncate(length);
    file.m_names = textRuns(bytes);
    return file;
}

QList<QByteArray> ParadoxLockFile::textRuns(const QByteArray &bytes)
{
    QList<QByteArray> runs;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        const bool text = i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20
                       && static_cast<unsigned char>(bytes[i]) != 0x7F;
        if (text && start < 0)
            start = i;
        else if (!text && start >= 0) {
            runs.append(bytes.mid(start, i - start));
            start = -1;
        }
    }
    return runs;
}

bool ParadoxLockFile::namesTable(const QString &tableBaseName) const
{
    const QByteArray table = tableBaseName.toLocal8Bit().toUpper();
    if (table.isEmpty())
        return false;
    for (const QByteArray &name : m_names) {
        QByteArray last = name.mid(std::max(name.lastIndexOf('\\'), name.lastIndexOf('/')) + 1).trimmed().toUpper();
        if (last.endsWith(".DB"))
            last.chop(3);
        if (last == table)
            return true;
    }
    return false;
}

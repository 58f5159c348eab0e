#include "PrivateFile.h"

#include "FileDescriptor.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr mode_t PrivateFileMode = 0600;

} // namespace

int PrivateFile::openForAppend(const char *path)
{
    return ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, PrivateFileMode);
}

int PrivateFile::openForAppend(const QString &path)
{
    return openForAppend(QFile::encodeName(path).constData());
}

int PrivateFile::createNew(const QString &path)
{
    // O_EXCL never follows a link, even one pointing nowhere.
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  PrivateFileMode);
}

bool PrivateFile::copyToNew(const QString &from, const QString &to)
{
    const FileDescriptor in(::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.get() < 0)
        return false;
    const FileDescriptor out(createNew(to));
    if (out.get() < 0)
        return false;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            return true;
        for (ssize_t done = 0; n > 0 && done < n;) {
            const ssize_t w = ::write(out.get(), buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                n = -1;
                break;
            }
            done += w;
        }
        if (n < 0) {
            const int error = errno;
            ::unlink(QFile::encodeName(to).constData());
            errno = error;
            return false;
        }
    }
}

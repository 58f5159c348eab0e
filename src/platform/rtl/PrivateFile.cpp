#include "PrivateFile.h"

#include "FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t PrivateFileMode = 0600;

int createNewWith(const QString &path, int access)
{
    // O_EXCL never follows a link, even one pointing nowhere.
    return ::open(QFile::encodeName(path).constData(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  PrivateFileMode);
}

// Tries names no one can guess beside path until create makes one.
template<typename Create>
int createUnguessableBeside(const QString &path, QString *name, Create create)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = path + QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        const int fd = create(*name);
        if (fd < 0 && errno == EEXIST)
            continue;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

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
    return createNewWith(path, O_WRONLY);
}

int PrivateFile::createNew(const QString &path, mode_t mode)
{
    const int fd = createNew(path);
    if (fd < 0 || ::fchmod(fd, mode & 07777) == 0)
        return fd;
    const int error = errno;
    ::close(fd);
    ::unlink(QFile::encodeName(path).constData());
    errno = error;
    return -1;
}

int PrivateFile::createBeside(const QString &path, QString *name, mode_t mode)
{
    return createUnguessableBeside(path, name, [mode](const QString &candidate) { return createNew(candidate, mode); });
}

int PrivateFile::createScratchBeside(const QString &path, QString *name)
{
    return createUnguessableBeside(path, name, [](const QString &candidate) { return createNewWith(candidate, O_RDWR); });
}

mode_t PrivateFile::modeOf(const QString &path, mode_t fallback)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : fallback;
}

bool PrivateFile::isSymbolicLink(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString PrivateFile::createError(const QString &path, int error)
{
    const QString native = QDir::toNativeSeparators(path);
    if (isSymbolicLink(path))
        return QStringLiteral("création de « %1 » refusée : un lien symbolique est à sa place").arg(native);
    if (error == EEXIST)
        return QStringLiteral("création de « %1 » refusée : un fichier est déjà à sa place").arg(native);
    return QStringLiteral("création de « %1 » impossible : %2").arg(native, QString::fromLocal8Bit(std::strerror(error)));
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

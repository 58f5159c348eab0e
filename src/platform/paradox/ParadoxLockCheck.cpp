#include "ParadoxLockCheck.h"

#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace ParadoxLockCheck {

QString tableLockFile(const QString &tablePath)
{
    const QFileInfo info(tablePath);
    const QString wanted = info.completeBaseName() + QStringLiteral(".LCK");
    const QStringList entries = info.absoluteDir().entryList({wanted}, QDir::Files | QDir::Hidden);
    // entryList matches name filters without regard to case on every platform.
    return entries.isEmpty() ? QString() : info.absoluteDir().filePath(entries.first());
}

bool isLockedByOther(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // An open-file-description query sees traditional record locks of every
    // process (this one included) and OFD locks of every other description.
    struct flock query = {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    query.l_len = 0; // to the end of any file size: the engine locks bytes far past the end
    const int rc = ::fcntl(fd, F_OFD_GETLK, &query);
    ::close(fd);
    return rc == 0 && query.l_type != F_UNLCK;
}

void ensureNotInUse(const QString &tablePath)
{
    const QString lockFile = tableLockFile(tablePath);
    if (!lockFile.isEmpty() && isLockedByOther(lockFile))
        throw EDatabaseError(
            QStringLiteral("La table « %1 » est utilisée par un autre programme (fichier de verrouillage « %2 ») : "
                           "rien n'a été écrit. Fermez l'autre programme et recommencez.")
                .arg(QDir::toNativeSeparators(tablePath), QFileInfo(lockFile).fileName()));
}

} // namespace ParadoxLockCheck

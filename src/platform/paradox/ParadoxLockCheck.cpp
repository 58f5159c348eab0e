#include "ParadoxLockCheck.h"

#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

ParadoxLockCheck::ParadoxLockCheck(const QString &tablePath) : m_tablePath(tablePath)
{
    const QString found = tableLockFile(tablePath);
    if (!found.isEmpty()) {
        m_lockFiles.push_back(QFile::encodeName(found));
        return;
    }
    const QFileInfo info(tablePath);
    const QString dir = info.absolutePath() + QLatin1Char('/');
    for (const QString &base : {info.completeBaseName().toUpper(), info.completeBaseName()}) {
        const QByteArray path = QFile::encodeName(dir + base + QStringLiteral(".LCK"));
        if (m_lockFiles.empty() || m_lockFiles.front() != path)
            m_lockFiles.push_back(path);
    }
}

QString ParadoxLockCheck::tableLockFile(const QString &tablePath)
{
    const QFileInfo info(tablePath);
    // Name filters match without regard to case unless told otherwise.
    const QStringList entries = info.absoluteDir().entryList({info.completeBaseName() + QStringLiteral(".LCK")},
                                                             QDir::Files | QDir::Hidden);
    return entries.isEmpty() ? QString() : info.absoluteDir().filePath(entries.first());
}

bool ParadoxLockCheck::isLockedByOther(const QString &path)
{
    return isLockedByOther(QFile::encodeName(path).constData());
}

bool ParadoxLockCheck::isLockedByOther(const char *encodedPath)
{
    const int fd = ::open(encodedPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // An open-file-description query sees traditional record locks of every
    // process (this one included) and OFD locks of every other description.
    struct flock query = {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    query.l_len = 0; // to the end of any size: the engine locks bytes far past the end
    const int rc = ::fcntl(fd, F_OFD_GETLK, &query);
    ::close(fd);
    return rc == 0 && query.l_type != F_UNLCK;
}

void ParadoxLockCheck::ensureNotInUse() const
{
    for (const QByteArray &lockFile : m_lockFiles) {
        if (isLockedByOther(lockFile.constData()))
            throw EDatabaseError(
                QStringLiteral("La table « %1 » est utilisée par un autre programme (fichier de verrouillage « %2 ») : "
                               "rien n'a été écrit. Fermez l'autre programme et recommencez.")
                    .arg(QDir::toNativeSeparators(m_tablePath), QFileInfo(QFile::decodeName(lockFile)).fileName()));
    }
}

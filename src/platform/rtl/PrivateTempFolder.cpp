#include "PrivateTempFolder.h"

#include "Exceptions.h"
#include "FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void refuse(const QString &path, const QString &reason, bool notCreated = false)
{
    throw EPrivateFolderError(path, reason, notCreated);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes sure path is a folder of ours with mode 0700, creating it when missing.
void ensurePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        refuse(path, QStringLiteral("impossible de le créer (%1)").arg(systemError(errno)), true);
    struct stat st{};
    if (::lstat(native.constData(), &st) != 0)
        refuse(path, systemError(errno));
    if (S_ISLNK(st.st_mode))
        refuse(path, QStringLiteral("c'est un lien symbolique"));
    // Opened without following a link, so that what is checked is what was created.
    const FileDescriptor dir(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0)
        refuse(path, errno == ELOOP ? QStringLiteral("c'est un lien symbolique")
                     : errno == ENOTDIR ? QStringLiteral("ce n'est pas un dossier")
                                        : systemError(errno));
    if (::fstat(dir.get(), &st) != 0)
        refuse(path, systemError(errno));
    if (!S_ISDIR(st.st_mode))
        refuse(path, QStringLiteral("ce n'est pas un dossier"));
    if (st.st_uid != ::geteuid())
        refuse(path, QStringLiteral("il appartient à un autre utilisateur"));
    if ((st.st_mode & 07777) != 0700 && ::fchmod(dir.get(), 0700) != 0)
        refuse(path, QStringLiteral("impossible de le rendre privé (%1)").arg(systemError(errno)));
}

bool isUsableBase(const QString &dir)
{
    return !dir.isEmpty() && QDir::isAbsolutePath(dir) && QFileInfo(dir).isDir();
}

} // namespace

EPrivateFolderError::EPrivateFolderError(const QString &path, const QString &reason, bool notCreated)
    : EInOutError(QStringLiteral("Dossier temporaire \"%1\" refusé : %2").arg(path, reason)), m_path(path),
      m_reason(reason), m_notCreated(notCreated)
{
}

PrivateTempFolder PrivateTempFolder::forCurrentUser()
{
    for (const char *variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString dir = qEnvironmentVariable(variable);
        if (isUsableBase(dir))
            return PrivateTempFolder(dir);
    }
    return PrivateTempFolder(QStringLiteral("/tmp"));
}

PrivateTempFolder::PrivateTempFolder(const QString &baseDir)
    : m_baseDir(QDir::cleanPath(baseDir))
{
}

QString PrivateTempFolder::path() const
{
    const QString folder = m_baseDir + QStringLiteral("/quenor-%1").arg(::geteuid());
    ensurePrivateFolder(folder);
    return folder;
}

namespace {

void checkSubFolderName(const QString &name)
{
    if (name.isEmpty() || name == u'.' || name == QLatin1String("..") || name.contains(u'/'))
        throw EInOutError(QStringLiteral("Nom de dossier temporaire incorrect \"%1\"").arg(name));
}

} // namespace

QString PrivateTempFolder::subFolder(const QString &name) const
{
    checkSubFolderName(name);
    const QString folder = path() + u'/' + name;
    ensurePrivateFolder(folder);
    return folder;
}

void PrivateTempFolder::removeFilesIn(const QString &name) const
{
    const QString folder = subFolder(name);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            continue;
        if (!QFile::remove(entry.filePath()))
            throw EInOutError(QStringLiteral("Impossible de supprimer le fichier \"%1\"").arg(entry.filePath()));
    }
}

void PrivateTempFolder::removeSubFolder(const QString &name) const
{
    checkSubFolderName(name);
    const QString folder = path() + u'/' + name;
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink())
        return;
    ensurePrivateFolder(folder);
    if (!QDir(folder).removeRecursively())
        throw EInOutError(QStringLiteral("Impossible de supprimer le dossier \"%1\"").arg(folder));
}

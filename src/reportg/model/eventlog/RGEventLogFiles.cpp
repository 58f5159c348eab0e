/*
 * Works out the names of event-log files and creates their folders, with text operations for the
 * names and POSIX calls for the disk. The naming functions share two helpers that find where the
 * file part and the extension start.
 */
#include "RGEventLogFiles.h"

#include "platform/rtl/Exceptions.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// lstat examines a link itself; stat would fail on a dangling link and make its name look free.
bool rgelfPathTaken(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

qsizetype rgelfFileStart(const QString &fileName)
{
    return fileName.lastIndexOf(u'/') + 1;
}

// A dot in a folder name is no extension: in "a.b/log" the dot is at 1 and the file part starts at
// 4, so the answer is the size, 7.
qsizetype rgelfExtensionStart(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot >= rgelfFileStart(fileName) ? dot : fileName.size();
}

} // namespace

QString rgEventLogFolderOf(const QString &FileName)
{
    return FileName.left(rgelfFileStart(FileName));
}

QString rgChangeEventLogExtension(const QString &FileName, const QString &Extension)
{
    return FileName.left(rgelfExtensionStart(FileName)) + Extension;
}

QString rgNumberedFileName(const QString &Wanted)
{
    const qsizetype extension = rgelfExtensionStart(Wanted);
    const QString stem = Wanted.left(extension);
    const QString suffix = Wanted.mid(extension);
    // Three digits are a minimum width: 7 gives "007", 1000 gives "1000".
    for (int number = 1; number < 100000; ++number) {
        const QString candidate = stem + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + suffix;
        if (!rgelfPathTaken(candidate))
            return candidate;
    }
    throw EInOutError(QStringLiteral("Aucun nom de fichier libre pour %1").arg(Wanted));
}

void rgForcePrivateFolders(const QString &Folder)
{
    QString path = Folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty())
        return;
    // Starts after a leading "/", so no empty first part is tried: "/a/b/" is handled as "/a",
    // then "/a/b".
    qsizetype from = path.startsWith(u'/') ? 1 : 0;
    for (;;) {
        const qsizetype slash = path.indexOf(u'/', from);
        const QString part = slash < 0 ? path : path.left(slash);
        const QByteArray native = QFile::encodeName(part);
        struct stat info;
        if (::stat(native.constData(), &info) != 0) {
            // EEXIST is accepted because another process may create the folder between stat and
            // mkdir.
            if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
                throw EInOutError(QStringLiteral("Impossible de créer le dossier %1 : %2")
                                      .arg(part, QString::fromLocal8Bit(std::strerror(errno))));
        } else if (!S_ISDIR(info.st_mode)) {
            throw EInOutError(QStringLiteral("Impossible de créer le dossier %1 : un fichier porte ce nom").arg(part));
        }
        if (slash < 0)
            return;
        from = slash + 1;
    }
}

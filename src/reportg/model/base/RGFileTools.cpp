/*
 * Moves files, creates the folders of a path and names the temporary folder. A move tries copyOver
 * first and turns to a rename only when the copy fails.
 */
#include "RGFileTools.h"

#include "platform/rtl/PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Through a save file, so a failed copy leaves Dest as it was.
bool copyOver(const QString &source, const QString &dest)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    // Dest changes only here. A return before this point destroys out uncommitted, and the partial
    // data goes with it.
    return out.commit();
}

} // namespace

int rgMoveFile(const QString &Source, const QString &Dest)
{
    if (copyOver(Source, Dest)) {
        QFile::remove(Source);
        return 1;
    }
    // QDir::rename does not replace an existing file, so this way out needs a Dest that is not
    // there yet.
    if (QFileInfo::exists(Source) && QDir().rename(Source, Dest))
        return 2;
    return 0;
}

bool rgForceFileDirectories(const QString &FileName)
{
    const qsizetype slash = FileName.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    // "/a.txt" has its slash at 0, where left(0) would give an empty path; the root is named
    // instead.
    const QString folder = slash == 0 ? QStringLiteral("/") : FileName.left(slash);
    return QDir().mkpath(folder);
}

QString rgGetTempPath()
{
    return PrivateTempFolder::forCurrentUser().path() + QLatin1Char('/');
}

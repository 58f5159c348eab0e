/*
 * Finds a path on disk one component at a time, trying the name as written first and then a folder
 * listing compared without case. The walk keeps the root as an empty string, which its callers
 * turn into "/" at the end. The two functions that take a single path share this walk and differ
 * in what they do with the components it left over. The version with a folder runs its own loop,
 * from a folder it checks but does not match again.
 */
#include "CaseInsensitivePath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Entry of folder named like name without regard to case; empty when none.
QString matchIn(const QString &folder, const QString &name)
{
    const QString exact = folder + u'/' + name;
    // exists() follows links and is false for a dangling one, so the link itself is tested too.
    if (QFileInfo::exists(exact) || QFileInfo(exact).isSymLink())
        return exact;
    // An empty folder means the root here, whereas QDir would take an empty path as the current
    // folder.
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral("/") : folder)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString &entry : entries) {
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    }
    return {};
}

// Walks the components; stops at the first without a match, giving what was
// matched and the index of that component (parts.size() when all matched).
QString walk(const QString &path, qsizetype &stoppedAt, QStringList &parts)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString current; // "" stands for the root
    for (stoppedAt = 0; stoppedAt < parts.size(); ++stoppedAt) {
        const QString &part = parts.at(stoppedAt);
        if (part == u'.')
            continue;
        if (part == QLatin1String("..")) {
            // Drops the last component by text, without following links: "/a/b" becomes "/a", and
            // "/a" becomes the root, where ".." stays.
            current = current.left(std::max<qsizetype>(0, current.lastIndexOf(u'/')));
            continue;
        }
        const QString next = matchIn(current, part);
        if (next.isEmpty())
            break;
        current = next;
    }
    return current;
}

} // namespace

QString CaseInsensitivePath::resolve(const QString &path)
{
    if (path.isEmpty())
        return {};
    qsizetype stoppedAt = 0;
    QStringList parts;
    const QString found = walk(path, stoppedAt, parts);
    if (stoppedAt < parts.size())
        return {};
    return found.isEmpty() ? QStringLiteral("/") : found;
}

QString CaseInsensitivePath::resolve(const QString &folder, const QString &relativePath)
{
    if (folder.isEmpty() || relativePath.isEmpty())
        return {};
    QString current = QDir(folder).absolutePath();
    if (!QFileInfo(current).isDir())
        return {};
    // Empty pieces are skipped, so a leading slash does not make the path absolute: "/a" is looked
    // up as "a" in the folder.
    for (const QString &part : relativePath.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u'.')
            continue;
        current = part == QLatin1String("..") ? QFileInfo(current).path() : matchIn(current, part);
        if (current.isEmpty())
            return {};
    }
    return current;
}

QString CaseInsensitivePath::resolveAsFarAsExists(const QString &path)
{
    if (path.isEmpty())
        return {};
    qsizetype stoppedAt = 0;
    QStringList parts;
    QString result = walk(path, stoppedAt, parts);
    // With only "/data/DOSSIER" on disk, "/data/dossier/new.db" gives "/data/DOSSIER/new.db".
    for (qsizetype i = stoppedAt; i < parts.size(); ++i)
        result += u'/' + parts.at(i);
    return result.isEmpty() ? QStringLiteral("/") : result;
}

/*
 * Translates paths between Windows and Linux through the drive entries in the prefix's dosdevices
 * folder, which is read from disk on each call. The cleaned prefix folder is the only state.
 * Toward Linux, the drive letter picks an entry and the remaining names are matched under its
 * target. Toward Windows, the drive targets are compared with the path and the longest one that
 * holds it wins.
 */
#include "WinePrefix.h"

#include "CaseInsensitivePath.h"

#include <QDir>
#include <QFileInfo>

WinePrefix WinePrefix::fromEnvironment()
{
    const QString fromEnv = qEnvironmentVariable("WINEPREFIX");
    return WinePrefix(fromEnv.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : fromEnv);
}

WinePrefix::WinePrefix(const QString &dir)
    : m_dir(QDir::cleanPath(dir))
{
}

QString WinePrefix::systemRegistryFile() const
{
    return m_dir + QStringLiteral("/system.reg");
}

QString WinePrefix::userRegistryFile() const
{
    return m_dir + QStringLiteral("/user.reg");
}

QString WinePrefix::toLinuxPath(const QString &windowsPath) const
{
    const QString path = windowsPath.trimmed();
    if (path.startsWith(u'/'))
        return path;
    // isLetter() alone would also take accented letters as drives, hence the ASCII limit.
    if (path.size() < 2 || path.at(1) != u':' || !path.at(0).isLetter() || path.at(0).unicode() > 0x7F)
        return {};
    const QString drive = path.left(1).toLower() + u':';
    const QString link = CaseInsensitivePath::resolve(m_dir + QStringLiteral("/dosdevices"), drive);
    const QString root = link.isEmpty() ? QString() : QFileInfo(link).canonicalFilePath();
    if (root.isEmpty())
        return {};
    QString rest = path.mid(2);
    rest.replace(u'\\', u'/');
    // ".." stops at the drive's root, as it does on Windows.
    QStringList names;
    // "C:\a\..\..\b" leaves just "b". Empty parts are skipped, so "C:b" and "C:\b" give the same
    // path.
    for (const QString &name : rest.split(u'/', Qt::SkipEmptyParts)) {
        if (name == QLatin1String("..")) {
            if (!names.isEmpty())
                names.removeLast();
        } else if (name != u'.') {
            names.append(name);
        }
    }
    if (names.isEmpty())
        return root;
    return CaseInsensitivePath::resolveAsFarAsExists(root + u'/' + names.join(u'/'));
}

QString WinePrefix::toWindowsPath(const QString &linuxPath) const
{
    const QFileInfo target(linuxPath);
    // The file need not exist yet: its folder does.
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    // Only the folder is resolved; a last name that is itself a link stays as written.
    const QString path = folder == QLatin1String("/") ? u'/' + target.fileName() : folder + u'/' + target.fileName();
    QString best;
    QString bestRoot;
    const QDir devices(m_dir + QStringLiteral("/dosdevices"));
    for (const QFileInfo &entry : devices.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        if (name.size() != 2 || name.at(1) != u':' || !name.at(0).isLetter() || name.at(0).unicode() > 0x7F)
            continue;
        const QString root = entry.canonicalFilePath();
        if (root.isEmpty())
            continue;
        // The added slash keeps a root of /data/c from claiming /data/cd/x.
        const bool holds = root == QLatin1String("/") || path == root || path.startsWith(root + u'/');
        if (holds && root.size() > bestRoot.size()) {
            bestRoot = root;
            best = name.toUpper();
        }
    }
    if (best.isEmpty())
        return {};
    // With C: on /p/c, the path /p/c/Prog/a.txt leaves "/Prog/a.txt" and gives "C:\Prog\a.txt".
    // The root "/" is not cut off, as its slash is the one the result needs.
    QString rest = bestRoot == QLatin1String("/") ? path : path.mid(bestRoot.size());
    rest.replace(u'/', u'\\');
    return best + (rest.isEmpty() ? QStringLiteral("\\") : rest);
}

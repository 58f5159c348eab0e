#include "ProcessSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString baseName(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

bool isExe(const QString &path)
{
    return path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

// Programs that start a Windows program: "wine KP.Application.exe".
bool isWineLauncher(const QString &name)
{
    static const QStringList launchers = {
        QStringLiteral("wine"), QStringLiteral("wine64"), QStringLiteral("wine-preloader"),
        QStringLiteral("wine64-preloader"), QStringLiteral("wineloader"),
    };
    return launchers.contains(name, Qt::CaseInsensitive);
}

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a process runs: the .exe of a Wine process (its first argument, or
// the one after a Wine launcher), else its executable file.
QString executable(const QString &processDir, const QStringList &arguments)
{
    const QString first = arguments.value(0);
    if (isExe(first))
        return first;
    if (isWineLauncher(baseName(first))) {
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            if (!arguments.at(i).startsWith(u'-'))
                return arguments.at(i);
        }
    }
    const QString linked = QFileInfo(processDir + QStringLiteral("/exe")).symLinkTarget(); // empty when not ours to read
    if (!linked.isEmpty())
        return linked;
    if (!first.isEmpty())
        return first;
    return QString::fromUtf8(readSmallFile(processDir + QStringLiteral("/comm"))).trimmed(); // kernel threads
}

} // namespace

QString ProcessInfo::exeName() const
{
    return baseName(exeFile);
}

QList<ProcessInfo> ProcessSnapshot::take(const QString &procDir)
{
    QList<ProcessInfo> processes;
    const QStringList entries = QDir(procDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString dir = procDir + u'/' + entry;
        QFile cmdline(dir + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        ProcessInfo info;
        info.pid = pid;
        for (const QByteArray &arg : cmdline.readAll().split('\0'))
            info.arguments.append(QFile::decodeName(arg));
        while (!info.arguments.isEmpty() && info.arguments.last().isEmpty())
            info.arguments.removeLast();

        info.exeFile = executable(dir, info.arguments);
        processes.append(info);
    }
    return processes;
}

bool ProcessSnapshot::isRunning(const QString &exeName, const QString &procDir)
{
    const QList<ProcessInfo> processes = take(procDir);
    return std::any_of(processes.begin(), processes.end(), [&](const ProcessInfo &p) {
        return p.exeName().compare(exeName, Qt::CaseInsensitive) == 0
               || p.exeFile.compare(exeName, Qt::CaseInsensitive) == 0;
    });
}

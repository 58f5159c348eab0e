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

        const QString first = info.arguments.value(0);
        if (isExe(first)) {
            info.exeFile = first;
        } else if (isWineLauncher(baseName(first))) {
            for (qsizetype i = 1; i < info.arguments.size() && info.exeFile.isEmpty(); ++i) {
                if (!info.arguments.at(i).startsWith(u'-'))
                    info.exeFile = info.arguments.at(i);
            }
        }
        if (info.exeFile.isEmpty())
            info.exeFile = QFileInfo(dir + QStringLiteral("/exe")).symLinkTarget(); // empty when not ours to read
        if (info.exeFile.isEmpty())
            info.exeFile = first;
        if (info.exeFile.isEmpty())
            info.exeFile = QString::fromUtf8(readSmallFile(dir + QStringLiteral("/comm"))).trimmed();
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

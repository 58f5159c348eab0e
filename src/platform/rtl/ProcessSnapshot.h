#pragma once
// The running processes, read from /proc. A Windows program running under
// Wine is seen by its .exe, as Windows would show it.
#include <QList>
#include <QString>
#include <QStringList>

struct ProcessInfo
{
    qint64 pid = 0;
    // The .exe a Wine process runs, as its command line gives it
    // ("C:\Prog\KPX\KP.Application.exe", or "KP.Application.exe" from
    // "wine KP.Application.exe"); for any other process the path of its
    // executable, else its first argument, else the kernel's name for it.
    QString exeFile;
    QStringList arguments; // argv[0] first; empty for kernel threads

    // exeFile without its folder ("/" or "\" before it).
    QString exeName() const;
};

class ProcessSnapshot
{
public:
    // Processes that end while being read are left out. procDir is there
    // for tests.
    static QList<ProcessInfo> take(const QString &procDir = QStringLiteral("/proc"));
    // True when a process's executable file name, or its whole executable
    // text, equals exeName without regard to case.
    static bool isRunning(const QString &exeName, const QString &procDir = QStringLiteral("/proc"));
};

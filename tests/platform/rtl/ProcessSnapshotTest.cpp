#include "platform/rtl/ProcessSnapshot.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A /proc tree with the files the snapshot reads.
void addProcess(const QString &proc, const QString &pid, const QByteArray &cmdline, const QString &exeLink = {})
{
    testsupport::writeAll(proc + u'/' + pid + QStringLiteral("/cmdline"), cmdline);
    if (!exeLink.isEmpty())
        QFile::link(exeLink, proc + u'/' + pid + QStringLiteral("/exe"));
}

} // namespace

TEST(ProcessSnapshot, SeesWineProgramsByTheirExe)
{
    QTemporaryDir dir;
    const QString proc = dir.path();
    addProcess(proc, QStringLiteral("100"), QByteArray("C:\\Prog\\KPX\\KP.Application.exe\0/n\0", 35),
               QStringLiteral("/usr/bin/wine64-preloader"));
    addProcess(proc, QStringLiteral("101"), QByteArray("/usr/bin/wine\0--debug\0kp.application.EXE\0", 41));
    addProcess(proc, QStringLiteral("102"), QByteArray("bash\0-c\0echo\0", 13), QStringLiteral("/usr/bin/bash"));
    addProcess(proc, QStringLiteral("103"), QByteArray());
    testsupport::writeAll(proc + QStringLiteral("/103/comm"), "kthreadd\n"); // kernel thread: no command line
    testsupport::writeAll(proc + QStringLiteral("/self/cmdline"), QByteArray("ignored", 7)); // not a process number
    QDir(proc).mkpath(QStringLiteral("104")); // ended while read: no cmdline

    const QList<ProcessInfo> processes = ProcessSnapshot::take(proc);
    ASSERT_EQ(processes.size(), 4);
    struct Case { qint64 pid; QString exeFile; QString exeName; };
    const Case cases[] = {
        {100, QStringLiteral("C:\\Prog\\KPX\\KP.Application.exe"), QStringLiteral("KP.Application.exe")},
        {101, QStringLiteral("kp.application.EXE"), QStringLiteral("kp.application.EXE")},
        {102, QStringLiteral("/usr/bin/bash"), QStringLiteral("bash")},
        {103, QStringLiteral("kthreadd"), QStringLiteral("kthreadd")},
    };
    for (const Case &c : cases) {
        const auto it = std::find_if(processes.begin(), processes.end(), [&](const ProcessInfo &p) { return p.pid == c.pid; });
        ASSERT_NE(it, processes.end()) << c.pid;
        EXPECT_EQ(it->exeFile, c.exeFile) << c.pid;
        EXPECT_EQ(it->exeName(), c.exeName) << c.pid;
    }
    EXPECT_EQ(processes.at(0).arguments, QStringList({"C:\\Prog\\KPX\\KP.Application.exe", "/n"}));

    EXPECT_TRUE(ProcessSnapshot::isRunning(QStringLiteral("KP.APPLICATION.EXE"), proc));
    EXPECT_TRUE(ProcessSnapshot::isRunning(QStringLiteral("c:\\prog\\kpx\\kp.application.exe"), proc)); // whole text
    EXPECT_TRUE(ProcessSnapshot::isRunning(QStringLiteral("Bash"), proc));
    EXPECT_FALSE(ProcessSnapshot::isRunning(QStringLiteral("KP.Application"), proc));
    EXPECT_FALSE(ProcessSnapshot::isRunning(QStringLiteral("wine64-preloader"), proc)); // the .exe stands for it
}

TEST(ProcessSnapshot, FindsThisProgram)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(ProcessSnapshot::isRunning(self.toUpper()));
    EXPECT_FALSE(ProcessSnapshot::isRunning(QStringLiteral("no-such-program-here.exe")));
}

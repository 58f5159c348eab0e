#include "kordan/QStringPrint.h"
#include "kordan/app/kdProgramFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, FilesBesideTheProgramOrInTheUserStateFolder)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toUtf8());

    const QString writable = dir.filePath(QStringLiteral("prog"));
    QDir().mkpath(writable);
    // A missing folder cannot be written to (a read-only one would not stop root).
    const QString readOnly = dir.filePath(QStringLiteral("absent"));
    const QString stateFolder =
        dir.filePath(QStringLiteral("state/") + QFileInfo(kdModuleFileName()).completeBaseName());

    EXPECT_EQ(kdFileBesideProgram(QStringLiteral("ERRLOG.VEL"), writable), writable + QStringLiteral("/ERRLOG.VEL"));
    EXPECT_EQ(kdFileBesideProgram(QStringLiteral("ERRLOG.VEL"), readOnly), stateFolder + QStringLiteral("/ERRLOG.VEL"));
    EXPECT_TRUE(QFileInfo(stateFolder).isDir());
    EXPECT_EQ(kdModuleFolder(), QFileInfo(kdModuleFileName()).absolutePath() + QLatin1Char('/'));

    if (saved.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", saved);
}

} // namespace

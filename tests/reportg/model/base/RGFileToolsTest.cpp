// Moving files with the rename fallback, and creating a file's folders.
#include "reportg/model/base/RGFileTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exercises moving a file and creating the folders of a file name on real files in temporary
// folders. A move answers 1 when the copy worked, 2 when only the rename did and 0 when neither
// did, and the tests check both the answer and what is left on disk. Two small helpers write and
// read whole files, and each test has its own folder, deleted when the test ends.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so callers compare with non-empty content to prove
// that the file is there.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RGMoveFile, CopiesOverTheTargetThenDeletesTheSource)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a.txt"));
    const QString dest = dir.filePath(QStringLiteral("b.txt"));
    writeFile(source, "nouveau");
    // The old content is longer than the new, so a target overwritten without being cut would show
    // a leftover tail.
    writeFile(dest, "ancien, plus long");
    EXPECT_EQ(rgMoveFile(source, dest), 1);
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(readFile(dest), QByteArray("nouveau"));
}

TEST(RGMoveFile, RenamesWhenTheCopyFails)
{
    QTemporaryDir dir;
    // A folder cannot be copied as a file, but it can be renamed.
    const QString source = dir.filePath(QStringLiteral("dossier"));
    QDir().mkpath(source);
    writeFile(source + QStringLiteral("/f.txt"), "x");
    const QString dest = dir.filePath(QStringLiteral("renomme"));
    EXPECT_EQ(rgMoveFile(source, dest), 2);
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(readFile(dest + QStringLiteral("/f.txt")), QByteArray("x"));
}

TEST(RGMoveFile, NothingWorkedGivesZeroAndKeepsBothFiles)
{
    QTemporaryDir dir;
    EXPECT_EQ(rgMoveFile(dir.filePath(QStringLiteral("absent")), dir.filePath(QStringLiteral("b"))), 0);

    // A file cannot be copied over a folder, nor renamed onto one.
    const QString source = dir.filePath(QStringLiteral("a.txt"));
    writeFile(source, "garde");
    const QString dest = dir.filePath(QStringLiteral("occupe"));
    QDir().mkpath(dest);
    // Content inside the folder makes it possible to see afterwards that the failed move did not
    // replace it.
    writeFile(dest + QStringLiteral("/dedans"), "aussi");
    EXPECT_EQ(rgMoveFile(source, dest), 0);
    EXPECT_EQ(readFile(source), QByteArray("garde"));
    EXPECT_EQ(readFile(dest + QStringLiteral("/dedans")), QByteArray("aussi"));
}

TEST(RGForceFileDirectories, CreatesTheFoldersOfAFileName)
{
    QTemporaryDir dir;
    EXPECT_TRUE(rgForceFileDirectories(dir.filePath(QStringLiteral("x/y/z/fichier.txt"))));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("x/y/z"))).isDir());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x/y/z/fichier.txt"))));
    // A bare file name has no folder part to create, and that counts as failure.
    EXPECT_FALSE(rgForceFileDirectories(QStringLiteral("fichier.txt")));
    // A plain file stands where the path needs a folder, so "sous" cannot be created below it.
    writeFile(dir.filePath(QStringLiteral("plein")), "");
    EXPECT_FALSE(rgForceFileDirectories(dir.filePath(QStringLiteral("plein/sous/f"))));
}

} // namespace

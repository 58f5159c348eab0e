#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "support/TestFiles.h"

#include "EnvironmentGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(PrivateTempFolder, CreatesAPrivateFolderNamedAfterTheUser)
{
    QTemporaryDir base;
    const PrivateTempFolder temp(base.path());
    const QString path = temp.path();
    EXPECT_EQ(path, QDir::cleanPath(base.path()) + QStringLiteral("/quenor-%1").arg(::geteuid()));
    EXPECT_EQ(modeOf(path), mode_t(0700));
    ::chmod(QFile::encodeName(path).constData(), 0755); // ours but too open: made private again
    EXPECT_EQ(temp.path(), path);
    EXPECT_EQ(modeOf(path), mode_t(0700));

    const QString work = temp.subFolder(QStringLiteral("QUENOR"));
    EXPECT_EQ(work, path + QStringLiteral("/QUENOR"));
    EXPECT_EQ(modeOf(work), mode_t(0700));
    testsupport::writeAll(work + QStringLiteral("/a.db"), "x");
    testsupport::writeAll(work + QStringLiteral("/.cache"), "x");
    testsupport::writeAll(work + QStringLiteral("/sous/b.db"), "x");
    temp.removeFilesIn(QStringLiteral("QUENOR"));
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"sous"}));
    temp.removeSubFolder(QStringLiteral("QUENOR"));
    EXPECT_FALSE(QFileInfo::exists(work));
    temp.removeSubFolder(QStringLiteral("QUENOR")); // already gone: nothing to do

    for (const QString &bad : {QString(), QStringLiteral(".."), QStringLiteral("a/b")})
        EXPECT_THROW(temp.subFolder(bad), EInOutError) << bad.toStdString();
}

TEST(PrivateTempFolder, RefusesAPlantedLinkOrFile)
{
    QTemporaryDir base, elsewhere;
    const QString name = QStringLiteral("/quenor-%1").arg(::geteuid());
    ::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755);
    ASSERT_TRUE(QFile::link(elsewhere.path(), base.path() + name));
    const PrivateTempFolder temp(base.path());
    try {
        temp.path();
        ADD_FAILURE() << "a link was accepted";
    } catch (const EInOutError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("lien symbolique"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(base.path() + name)) << e.Message().toStdString();
    }
    EXPECT_THROW(temp.subFolder(QStringLiteral("QUENOR")), EInOutError);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()); // nothing created or changed through the link
    EXPECT_EQ(modeOf(elsewhere.path()), mode_t(0755));

    QFile::remove(base.path() + name);
    testsupport::writeAll(base.path() + name, "plain file");
    EXPECT_THROW(temp.path(), EInOutError);
}

TEST(PrivateTempFolder, RefusesSomeoneElsesFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    QTemporaryDir base;
    const QString path = base.path() + QStringLiteral("/quenor-%1").arg(::geteuid());
    ASSERT_TRUE(QDir().mkdir(path));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 12345, 12345), 0);
    EXPECT_THROW(PrivateTempFolder(base.path()).path(), EInOutError);
}

TEST(PrivateTempFolder, BaseFromTheEnvironment)
{
    QTemporaryDir runtime, tmp;
    {
        const EnvironmentGuard xdg("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const EnvironmentGuard tmpdir("TMPDIR", tmp.path().toUtf8());
        EXPECT_EQ(PrivateTempFolder::forCurrentUser().baseDir(), QDir::cleanPath(runtime.path()));
    }
    {
        const EnvironmentGuard xdg("XDG_RUNTIME_DIR", QByteArray("/no/such/folder"));
        const EnvironmentGuard tmpdir("TMPDIR", tmp.path().toUtf8());
        EXPECT_EQ(PrivateTempFolder::forCurrentUser().baseDir(), QDir::cleanPath(tmp.path()));
    }
    const EnvironmentGuard xdg("XDG_RUNTIME_DIR", QByteArray());
    const EnvironmentGuard tmpdir("TMPDIR", QByteArray());
    EXPECT_EQ(PrivateTempFolder::forCurrentUser().baseDir(), QStringLiteral("/tmp"));
}

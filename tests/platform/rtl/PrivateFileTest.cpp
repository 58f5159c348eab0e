// Files of the user's own: made 0600, never written through a link planted
// in their place, and replaced only whole.
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/PrivateSaveFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t permissionsOf(const QString &path)
{
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

bool isSymbolicLink(const QString &path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

TEST(PrivateFile, NewFilesAreTheUsersOwn)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("ERRLOG.VEL"));
    const int fd = PrivateFile::openForAppend(log);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "a", 1), 1);
    ::close(fd);
    EXPECT_EQ(permissionsOf(log), mode_t(0600));

    const QString copy = dir.filePath(QStringLiteral("copie"));
    ASSERT_TRUE(PrivateFile::copyToNew(log, copy));
    EXPECT_EQ(permissionsOf(copy), mode_t(0600));
    EXPECT_EQ(testsupport::readAll(copy), QByteArray("a"));
    EXPECT_FALSE(PrivateFile::copyToNew(log, copy)); // never over an existing file
    EXPECT_EQ(errno, EEXIST);

    const QString parametres = dir.filePath(QStringLiteral("QUENorParam.xml"));
    PrivateSaveFile save(parametres);
    ASSERT_TRUE(save.open());
    save.device().write("<Dossier/>");
    ASSERT_TRUE(save.commit());
    EXPECT_EQ(permissionsOf(parametres), mode_t(0600));
    EXPECT_EQ(testsupport::readAll(parametres), QByteArray("<Dossier/>"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no file left beside
}

// Someone planted a link where the file goes, pointing at a file of theirs
// or of ours: nothing is written through it.
TEST(PrivateFile, APlantedLinkIsNeverWrittenThrough)
{
    QTemporaryDir dir, elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("cible"));
    testsupport::writeAll(target, "intact");
    const QString source = dir.filePath(QStringLiteral("source"));
    testsupport::writeAll(source, "donnees");
    const auto plant = [&](const QString &name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    };

    const QString log = plant(QStringLiteral("ERRLOG.VEL"));
    EXPECT_LT(PrivateFile::openForAppend(log), 0);
    EXPECT_EQ(errno, ELOOP);
    EXPECT_LT(PrivateFile::createNew(plant(QStringLiteral("vide.xml"))), 0);
    EXPECT_FALSE(PrivateFile::copyToNew(source, plant(QStringLiteral("source.sav"))));
    EXPECT_FALSE(PrivateFile::copyToNew(plant(QStringLiteral("lien")), dir.filePath(QStringLiteral("copie"))));

    // A save replaces the link itself.
    const QString parametres = plant(QStringLiteral("QUENorParam.xml"));
    PrivateSaveFile save(parametres);
    ASSERT_TRUE(save.open());
    save.device().write("<Dossier/>");
    ASSERT_TRUE(save.commit());
    EXPECT_FALSE(isSymbolicLink(parametres));
    EXPECT_EQ(testsupport::readAll(parametres), QByteArray("<Dossier/>"));

    EXPECT_EQ(testsupport::readAll(target), QByteArray("intact"));
}

TEST(PrivateFile, ACancelledSaveLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString parametres = dir.filePath(QStringLiteral("QUENorParam.xml"));
    testsupport::writeAll(parametres, "ancien");
    {
        PrivateSaveFile save(parametres);
        ASSERT_TRUE(save.open());
        save.device().write("nouveau, incomplet");
        // Destroyed without a commit.
    }
    EXPECT_EQ(testsupport::readAll(parametres), QByteArray("ancien"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("QUENorParam.xml")}));
}

// Files made beside a target for content renamed over it: a name no one can
// guess, the mode asked for whatever the umask, and a save whose name was
// chosen by the user refuses a link found there.
TEST(PrivateFile, FilesMadeBesideATarget)
{
    QTemporaryDir dir, elsewhere;
    const QString index = dir.filePath(QStringLiteral("TARIF.X10"));
    QString first, second;
    const int a = PrivateFile::createBeside(index, &first, 0664);
    const int b = PrivateFile::createBeside(index, &second, 0664);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ::close(a);
    ::close(b);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(index + QLatin1Char('.')));
    EXPECT_EQ(permissionsOf(first), mode_t(0664));

    const QString victim = elsewhere.filePath(QStringLiteral("victime"));
    testsupport::writeAll(victim, "intact");
    const QString planted = dir.filePath(QStringLiteral("TARIF.X10.nouveau"));
    ASSERT_TRUE(QFile::link(victim, planted));
    EXPECT_LT(PrivateFile::createNew(planted, 0644), 0);
    const QString message = PrivateFile::createError(planted, errno);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(planted))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("lien symbolique"))) << message.toStdString();

    const QString journal = dir.filePath(QStringLiteral("journal.txt"));
    ASSERT_TRUE(QFile::link(victim, journal));
    PrivateSaveFile save(journal, PrivateSaveFile::LinkAtName::Refuse);
    EXPECT_FALSE(save.open());
    EXPECT_TRUE(save.errorString().contains(QStringLiteral("lien symbolique")));
    EXPECT_EQ(testsupport::readAll(victim), QByteArray("intact"));
    EXPECT_TRUE(isSymbolicLink(journal));
}

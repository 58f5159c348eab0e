// The wizard's file helpers: read-only files are deleted all the same,
// sub-folders are left, failures carry the file's name.
#include "quenor/data/gFichiers.h"
#include "support/RaisedMessage.h"

#include "platform/rtl/Exception.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Leaves read rights for the owner and group and no write right at all. The assertion needs a void
// function, and when it fails it ends this helper only, not the calling test.
void makeReadOnly(const QString &path)
{
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
}

} // namespace

TEST(SupprimerFichier, DeletesAReadOnlyFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QUENorParam_SDEMO.KPX.xml"));
    testsupport::writeAll(file, "x");
    makeReadOnly(file);
    SupprimerFichier(file);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(SupprimerFichier, FailuresNameTheFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("absent.xml"));
    // The comparison is exact, so the path must come first, just as it was passed, and the wording
    // and spelling of the text are part of what is checked.
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { SupprimerFichier(missing); }), missing + QStringLiteral(" Apparement introuvable"));

    // A folder is there but is no file to delete.
    const QString folder = dir.filePath(QStringLiteral("sous"));
    // mkpath creates both levels, so the folder to refuse has a sub-folder "x" in it.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/x")));
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { SupprimerFichier(folder); }), folder + QStringLiteral(" ne peut pas être supprimé"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(SupprimerFichier, RemovesALinkAndNotItsTarget)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cible.txt"));
    testsupport::writeAll(target, "garde");
    // Read-only on purpose: clearing that state through the link would change the target's
    // permissions, which the last check would catch.
    makeReadOnly(target);
    const QString link = dir.filePath(QStringLiteral("lien.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    SupprimerFichier(link);
    // isSymLink looks at the link itself, whereas an existence test would follow it to the target.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::readAll(target), QByteArray("garde"));
    // Masking keeps the owner's write bit alone; an empty set means the target is still read-only.
    EXPECT_EQ(QFile::permissions(target) & QFileDevice::WriteOwner, QFileDevice::Permissions());
}

TEST(ViderRepertoire, DeletesFilesAndLeavesSubFolders)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("QUENOR"));
    testsupport::writeAll(root + QStringLiteral("/TVA_AideGen.pdf"), "%PDF");
    // A dot file is hidden on Unix and is easily missed by a listing with default filters.
    testsupport::writeAll(root + QStringLiteral("/.cache"), "x");
    testsupport::writeAll(root + QStringLiteral("/lecture.seule"), "x");
    makeReadOnly(root + QStringLiteral("/lecture.seule"));
    testsupport::writeAll(root + QStringLiteral("/sous/garde.txt"), "x");
    const QString outside = dir.filePath(QStringLiteral("dehors"));
    testsupport::writeAll(outside + QStringLiteral("/garde.txt"), "x");
    // A link to a folder counts as an entry to remove, not as a sub-folder to keep, and what lies
    // behind it must survive.
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/lien")));

    EXPECT_TRUE(RepertoireNonVide(root));
    ViderRepertoire(root);
    // Without QDir::Hidden a leftover ".cache" would not be listed and the check would pass
    // wrongly. Of five entries, only "sous" remains.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("sous")});
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/sous/garde.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/garde.txt")));
}

TEST(RepertoireNonVide, AnswersWhetherTheFolderHoldsAnEntry)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("vide"));
    ASSERT_TRUE(QDir().mkpath(empty));
    EXPECT_FALSE(RepertoireNonVide(empty));
    // A missing folder answers like an empty one, with no exception.
    EXPECT_FALSE(RepertoireNonVide(dir.filePath(QStringLiteral("absent"))));
    ViderRepertoire(dir.filePath(QStringLiteral("absent"))); // nothing to do, nothing raised
    ASSERT_TRUE(QDir().mkpath(empty + QStringLiteral("/sous")));
    // A sub-folder alone counts as content, so a folder can still answer true after
    // ViderRepertoire.
    EXPECT_TRUE(RepertoireNonVide(empty));
}

TEST(GetVersionFichier, AFileWithoutVersionGivesAnEmptyText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("donnees.bin"));
    testsupport::writeAll(file, "x");
    // QString treats null and empty as equal, so either result passes.
    EXPECT_EQ(GetVersionFichier(file), QString());
    EXPECT_EQ(GetVersionFichier(dir.filePath(QStringLiteral("absent"))), QString());
}

TEST(GetRepertoireTemp, IsAPrivateFolderEndingWithASeparator)
{
    const QString temp = GetRepertoireTemp();
    // With the separator included, a file name can be appended directly.
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    // Only read and write for other users are tested; group and execute rights are left open.
    EXPECT_EQ(QFile::permissions(temp) & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
}

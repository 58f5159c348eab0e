// Links someone who may write in a company folder plants where the program
// makes its files (an index's new file, a restructure's work folder, a saved
// journal): nothing is written through them, and a refusal names the path.
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxRestructure.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Plants symbolic links where table, index, work and journal files are written, then checks that
// the writes leave the links' targets untouched. A test builds or copies a table into a temporary
// folder, puts the link target in a second one, runs the write and compares both the error text
// and the files. Refusals must name the link's path; a rebuild whose old temporary names are taken
// must succeed beside them. File modes are checked as well, since new files have to carry the
// table's own.
mode_t permissionsOf(const QString &path)
{
    // lstat describes a link itself, not its target. If the call fails the zeroed struct gives
    // mode 0, which no expected mode here equals.
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    return st.st_mode & 07777;
}

// A keyed table with a maintained index on Name, its files mode 0660.
QString writeIndexedTable(const QString &dir)
{
    const QString path = dir + QStringLiteral("/TARIF.DB");
    {
        // The inner block ends the writer's life before the primary index is built from the file.
        PxlibTableWriter writer(path, {{"Code", 'A', 10}, {"Name", 'A', 30}}, 1);
        for (int r = 0; r < 300; ++r) {
            writer.setAlpha(0, "A" + QByteArray::number(r).rightJustified(8, '0'));
            // 37 and 300 share no factor, so each number from 0 to 299 appears once, out of key
            // order: row 1 gets 37, row 9 gets 333 % 300 = 33. The index order thus differs from
            // the key order.
            writer.setAlpha(1, "Article " + QByteArray::number((r * 37) % 300));
            writer.append();
        }
    }
    writePxlibPrimaryIndex(path, dir + QStringLiteral("/TARIF.PX"));
    ::chmod(QFile::encodeName(path).constData(), 0660);
    // Comes after the chmod, because the index files are expected to take the mode the table has
    // when they are created.
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    return path;
}

// Finds a file by the end of its name, in either case, and returns an empty string when there is
// none. A planted name ending in ".nouveau" does not match ".X02", so the real index file is
// found.
QString indexFile(const QString &dir, const QString &suffix)
{
    for (const QString &name : QDir(dir).entryList(QDir::Files))
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return QDir(dir).filePath(name);
    return {};
}

} // namespace

TEST(PlantedLink, NothingIsWrittenThroughALinkInTheFolder)
{
    struct Case
    {
        const char *note;
        // Plants links to victim in the folder of table; returns the path a
        // refusal must name, empty when the write goes on beside the links.
        std::function<QString(const QString &table, const QString &victim)> plant;
        // Receives the path plant returned, which only the journal case uses.
        std::function<void(const QString &table, const QString &link)> write;
    };
    const auto rebuildIndexes = [](const QString &table, const QString &) {
        const ParadoxTable t(table);
        for (const ParadoxIndexInfo &info : t.secondaryIndexes())
            ParadoxSecondaryIndex(t, info).rebuild();
    };
    const Case cases[] = {
        {"an index's new files, at the names they once had",
         [](const QString &table, const QString &victim) {
             const QString dir = QFileInfo(table).absolutePath();
             // QFile::link takes the target first, then the name of the link.
             for (const QString &suffix : {QStringLiteral(".X02"), QStringLiteral(".Y02")})
                 EXPECT_TRUE(QFile::link(victim, indexFile(dir, suffix) + QStringLiteral(".nouveau")));
             // Empty: the rebuild is expected to finish, with the links in its way.
             return QString();
         },
         rebuildIndexes},
        {"a restructure's work folder",
         [](const QString &table, const QString &victim) {
             const QString work = table + QStringLiteral(".restructuration");
             // The target is the victim's folder, not the victim, because the work path stands for
             // a folder. Files made through it would show up beside the victim in the listing
             // below.
             EXPECT_TRUE(QFile::link(QFileInfo(victim).absolutePath(), work));
             return work;
         },
         [](const QString &table, const QString &) {
             ParadoxRestructureOptions options;
             options.blockSize = 4096;
             restructureParadoxTable(table, options);
         }},
        {"a saved journal",
         [](const QString &table, const QString &victim) {
             const QString journal = QFileInfo(table).absolutePath() + QStringLiteral("/journal.txt");
             EXPECT_TRUE(QFile::link(victim, journal));
             return journal;
         },
         [](const QString &, const QString &link) {
             TStringList journal;
             journal.Add(QStringLiteral("Mise à jour terminée"));
             journal.SaveToFile(link);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        // The victim has a folder of its own, so whatever else appears there came through a link.
        QTemporaryDir dir, elsewhere;
        const QString table = writeIndexedTable(dir.path());
        const QString victim = elsewhere.filePath(QStringLiteral("victime"));
        testsupport::writeAll(victim, "intact");
        const QString refused = c.plant(table, victim);
        if (refused.isEmpty()) {
            // Not in a try block: an exception here fails the test.
            c.write(table, refused);
        } else {
            try {
                c.write(table, refused);
                // Does not leave the loop, so the victim and the indexes are still checked after a
                // write that was not refused.
                ADD_FAILURE() << "not refused";
            } catch (const Exception &e) {
                EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(refused))) << e.Message().toStdString();
            }
        }
        EXPECT_EQ(testsupport::readAll(victim), QByteArray("intact"));
        // Hidden files are listed too, so a stray dot file also counts.
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("victime")});
        // Whether the write finished or was refused, the table must be left with sound indexes.
        for (const ParadoxIndexCheck &check : checkParadoxIndexes(ParadoxTable(table)))
            EXPECT_TRUE(check.problem.isEmpty()) << check.fileName.toStdString() << ": " << check.problem.toStdString();
    }
}

// Index and restructured files keep the table's mode: others who may read
// the table may read them, no one more.
TEST(PlantedLink, TableFilesKeepTheTablesMode)
{
    QTemporaryDir dir;
    const QString table = writeIndexedTable(dir.path());
    EXPECT_EQ(permissionsOf(indexFile(dir.path(), QStringLiteral(".X02"))), mode_t(0660));
    ParadoxRestructureOptions options;
    options.blockSize = 4096;
    restructureParadoxTable(table, options);
    // The .PX file was written before the chmod in writeIndexedTable, so its mode is only checked
    // after the restructure. A missing file gives mode 0 and fails.
    for (const QString &suffix : {QStringLiteral(".DB"), QStringLiteral(".PX"), QStringLiteral(".X02"), QStringLiteral(".Y02")})
        EXPECT_EQ(permissionsOf(indexFile(dir.path(), suffix)), mode_t(0660)) << suffix.toStdString();
}

// A file of a table replaced by a link to a sound copy of it elsewhere:
// a post and a restructure are refused before any write, naming the link,
// and the copy is left byte for byte.
TEST(PlantedLink, ATableFileThatIsALinkIsRefusedBeforeAnyWrite)
{
    struct Case
    {
        const char *note;
        std::function<void(const QString &table)> write;
    };
    const Case writes[] = {
        {"a post to an indexed field and a memo",
         [](const QString &table) {
             ParadoxTable rows(table);
             ParadoxRecordWriter writer(rows);
             const Variant city("Zwolle");
             const Variant memo("Un autre commentaire");
             // The values are passed by address, so both variants must live until the call
             // returns.
             writer.updateFields(0, rows.recordData(0),
                                 {{rows.fieldIndex(QStringLiteral("City")), &city},
                                  {rows.fieldIndex(QStringLiteral("Comments")), &memo}});
         }},
        {"a restructure",
         [](const QString &table) {
             ParadoxRestructureOptions options;
             options.blockSize = 4096;
             restructureParadoxTable(table, options);
         }},
    };
    // Five files by two writes make ten cases, each on fresh folders.
    for (const QString &suffix : {QStringLiteral(".DB"), QStringLiteral(".PX"), QStringLiteral(".X06"),
                                  QStringLiteral(".Y06"), QStringLiteral(".MB")}) {
        for (const Case &c : writes) {
            SCOPED_TRACE(suffix.toStdString() + " " + c.note);
            QTemporaryDir dir, elsewhere;
            const QString table = testsupport::copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"),
                                                               {".DB", ".PX", ".X06", ".Y06", ".MB"});
            const QString link = dir.filePath(QStringLiteral("CUSTOMER") + suffix);
            const QString copy = elsewhere.filePath(QStringLiteral("CUSTOMER") + suffix);
            // The real file moves away and a link takes its name. The data still reads the same
            // through it, so a refusal can only come from the link itself.
            ASSERT_TRUE(QFile::rename(link, copy));
            ASSERT_TRUE(QFile::link(copy, link));
            const QByteArray copied = testsupport::readAll(copy);
            // Taken once the link is in place, so that the comparison at the end shows only what
            // the write changed.
            const std::map<QString, QByteArray> before = testsupport::snapshotFolder(dir.path());
            try {
                c.write(table);
                ADD_FAILURE() << "not refused";
            } catch (const EDatabaseError &e) {
                EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(link))) << e.Message().toStdString();
                // Both the path and the reason are required; another error about the same file
                // would not pass.
                EXPECT_TRUE(e.Message().contains(QStringLiteral("lien symbolique"))) << e.Message().toStdString();
            }
            EXPECT_EQ(testsupport::readAll(copy), copied);
            // A write that renamed a new file over the link would leave the copy intact, so the
            // link itself is checked too.
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(testsupport::snapshotFolder(dir.path()), before);
        }
    }
}

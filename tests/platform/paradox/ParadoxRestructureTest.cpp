// Restructure of Paradox tables: every row and every index written anew
// with the new block size, level or language driver, the old files left
// whole when anything fails, and a process killed at any moment leaving
// the old table or the new one.
#include "DiagnosticLogCapture.h"
#include "PxlibDocument.h"
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxRestructure.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/KilledChild.h"
#include "support/RaisedMessage.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A copy of a corpus table ("db/CUSTOMER") with every file of it; returns
// the table file's path.
QString copyCorpusSet(const QString &dir, const QString &relative)
{
    const QFileInfo table(testsupport::corpusParadoxFile(relative));
    QString path;
    for (const QFileInfo &file : table.dir().entryInfoList(QDir::Files)) {
        if (file.completeBaseName() != table.fileName())
            continue;
        const QString copy = testsupport::copyCorpusFile(QStringLiteral("paradox/") + relative.section(u'/', 0, 0) + u'/' + file.fileName(), dir);
        if (file.suffix().compare(QStringLiteral("db"), Qt::CaseInsensitive) == 0)
            path = copy;
    }
    return path;
}

// A keyed table protected by "Secret7", with its .PX protected as the
// engine protects one: Code A8, Name A20.
QString writeProtectedKeyedTable(const QString &dir, int rows)
{
    const QString path = dir + QStringLiteral("/PROTEGE.DB");
    const auto write = [rows](const QString &at, const QByteArray &password) {
        PxlibTableWriter writer(at, {{"Code", 'A', 8}, {"Name", 'A', 20}}, 1);
        if (!password.isEmpty())
            writer.setPassword(password);
        for (int r = 0; r < rows; ++r) {
            writer.setAlpha(0, QByteArray::number(10000 + r));
            writer.setAlpha(1, "Nom " + QByteArray::number(r));
            writer.append();
        }
    };
    write(path, "Secret7");
    writeProtectedPrimaryIndex(path, dir + QStringLiteral("/PROTEGE.PX"), {QStringLiteral("Secret7")},
                               [&](const QString &twin) { write(twin, {}); });
    return path;
}

// A keyed table without rows, with its .PX.
QString writeEmptyKeyedTable(const QString &dir)
{
    const QString path = dir + QStringLiteral("/VIDE.DB");
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 8}, {"Name", 'A', 20}}, 1);
    }
    writePxlibPrimaryIndex(path, dir + QStringLiteral("/VIDE.PX"));
    return path;
}

// A keyed table of rows rows with a maintained index on Name: Code A10, Name A30
// (so that the index file is larger than the table file).
QString writeNameIndexedTable(const QString &dir, int rows)
{
    const QString path = dir + QStringLiteral("/ARTIC.DB");
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 10}, {"Name", 'A', 30}}, 1, 1252, rows);
        for (int r = 0; r < rows; ++r) {
            writer.setAlpha(0, "A" + QByteArray::number(r).rightJustified(8, '0'));
            writer.setAlpha(1, "Article é " + QByteArray::number((r * 7919) % rows));
            writer.append();
        }
    }
    writePxlibPrimaryIndex(path, dir + QStringLiteral("/ARTIC.PX"));
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    return path;
}

// What opens the protected tables below (the others need none).
const QStringList RestructurePasswords = {QStringLiteral("Secret7")};

// Every row as text, in key order (file order without a key).
QStringList rowsAsText(const QString &path)
{
    const ParadoxTable table(path, RestructurePasswords);
    std::vector<int> order;
    if (table.header().keyFieldCount > 0) {
        order = table.recordsInKeyOrder();
    } else {
        for (int r = 0; r < table.recordCount(); ++r)
            order.push_back(r);
    }
    QStringList rows;
    for (const int r : order) {
        QStringList values;
        for (int f = 0; f < table.fieldCount(); ++f) {
            const Variant v = table.value(r, f);
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        rows << values.join(u'|');
    }
    return rows;
}

// Every index of the table agrees with its rows; returns how many there are.
int countValidIndexes(const QString &path)
{
    const ParadoxTable table(path, RestructurePasswords);
    const std::vector<ParadoxIndexCheck> checks = checkParadoxIndexes(table);
    for (const ParadoxIndexCheck &check : checks)
        EXPECT_TRUE(check.problem.isEmpty()) << check.fileName.toStdString() << ": " << check.problem.toStdString();
    return int(checks.size());
}

// pxlib opens the table, finds blockKb KB blocks and reads every record.
void expectPxlibReadsAll(const QString &path, int blockKb, int rows)
{
    PxlibDocument doc(PX_new2(ignorePxlibErrors, nullptr, nullptr, nullptr));
    ASSERT_GE(PX_open_file(doc.get(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(doc->px_head->px_maxtablesize, blockKb);
    EXPECT_EQ(doc->px_head->px_numrecords, rows);
    QByteArray data(doc->px_head->px_recordsize, '\0');
    for (int r = 0; r < rows; ++r)
        ASSERT_NE(PX_get_record(doc.get(), r, data.data()), nullptr) << r;
}

bool hasRestructureFolder(const QString &path)
{
    return QFileInfo::exists(path + QStringLiteral(".restructuration"));
}

} // namespace

TEST(ParadoxRestructure, RewritesRowsAndEveryIndexWithTheNewValues)
{
    struct Step
    {
        int blockSize;
        int level;
        const char *driver;
    };
    struct Case
    {
        const char *note;
        const char *table; // corpus name; empty: a generated protected table; "empty": a table without rows
        std::vector<Step> steps;
        int indexes; // index files checked (.PX and secondary)
    };
    const Case cases[] = {
        {"secondary index and memos: 2 KB to 4 KB and back", "db/CUSTOMER", {{4096, 0, ""}, {2048, 0, ""}}, 2},
        {"level 4 to 7", "db/AREACODE", {{0, 7, ""}}, 1},
        {"level 7 to 5, larger blocks", "db/ORDERS", {{8192, 5, ""}}, 1},
        {"composite index, driver to another code page, smaller blocks", "db/AREACODES", {{4096, 0, "ascii"}}, 2},
        {"driver to another code page and back", "db/ORDERS", {{0, 0, "ANSII850"}, {0, 0, "ascii"}}, 1},
        {"driver with the same code page", "db/CUSTOMER", {{0, 0, "DBWINUS0"}}, 2},
        {"no key", "db/CONTACTS", {{4096, 5, ""}}, 0},
        {"protected, with its primary index", "", {{4096, 0, ""}, {1024, 4, ""}}, 1},
        {"no rows", "empty", {{4096, 5, "DBWINUS0"}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        QTemporaryDir dir;
        const QString table = QString::fromLatin1(c.table);
        const QString path = table.contains(u'/') ? copyCorpusSet(dir.path(), table)
                             : table.isEmpty()    ? writeProtectedKeyedTable(dir.path(), 700)
                                                  : writeEmptyKeyedTable(dir.path());
        const QStringList before = rowsAsText(path);
        for (const Step &step : c.steps) {
            const ParadoxHeader old = ParadoxTable(path, RestructurePasswords).header();
            ParadoxRestructureOptions options;
            options.blockSize = step.blockSize;
            options.level = step.level;
            options.languageDriver = QString::fromLatin1(step.driver);
            restructureParadoxTable(path, options, RestructurePasswords);

            const ParadoxTable table(path, RestructurePasswords);
            const ParadoxHeader &h = table.header();
            EXPECT_EQ(h.blockSize, step.blockSize ? step.blockSize : old.blockSize);
            EXPECT_EQ(paradoxTableLevel(h.versionId), step.level ? step.level : paradoxTableLevel(old.versionId));
            EXPECT_EQ(h.sortOrderId, *step.driver ? QByteArray(step.driver) : old.sortOrderId);
            EXPECT_EQ(h.encryption, old.encryption);
            EXPECT_EQ(rowsAsText(path), before);
            EXPECT_EQ(countValidIndexes(path), c.indexes);
            expectPxlibReadsAll(path, h.blockSize / 1024, table.recordCount());
            EXPECT_FALSE(hasRestructureFolder(path));
        }
    }
}

TEST(ParadoxRestructure, RefusesBeforeAnyFileChanges)
{
    struct Case
    {
        const char *note;
        const char *table;
        ParadoxRestructureOptions options;
        const char *reason; // part of the message
    };
    const Case cases[] = {
        {"unknown driver", "db/CUSTOMER", {0, 0, QStringLiteral("klingon")}, "klingon"},
        {"block size the format has not", "db/CUSTOMER", {3000, 0, {}}, "3000"},
        {"level that does not exist", "db/CUSTOMER", {0, 6, {}}, "niveau 6"},
        {"fields of level 5 at level 4", "fields/long", {0, 4, {}}, "demande le niveau 5"},
        {"large blocks below level 5", "db/AREACODE", {8192, 0, {}}, "niveau 5"},
        {"memo in another code page", "db/CUSTOMER", {0, 0, QStringLiteral("ascii")}, "mémo"},
        {"a table of level 3", "fields/date35", {4096, 0, {}}, "niveau 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        QTemporaryDir dir;
        const QString path = copyCorpusSet(dir.path(), QString::fromLatin1(c.table));
        const auto before = testsupport::snapshotFolder(dir.path());
        const QString message = testsupport::raisedMessage<EDatabaseError>(
            [&] { restructureParadoxTable(path, c.options); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        EXPECT_EQ(testsupport::snapshotFolder(dir.path()), before);
        EXPECT_FALSE(hasRestructureFolder(path));
    }
    // An index file given as the table.
    QTemporaryDir dir;
    copyCorpusSet(dir.path(), QStringLiteral("db/CUSTOMER"));
    const QString index = dir.filePath(QStringLiteral("CUSTOMER.X06"));
    EXPECT_TRUE(testsupport::raisedMessage<EDatabaseError>([&] { restructureParadoxTable(index, {4096, 0, {}}); })
                    .contains(QStringLiteral("index")));
    EXPECT_FALSE(hasRestructureFolder(index));
}

TEST(ParadoxRestructure, ATextTheNewCodePageLacksIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TEXTE.DB"));
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 8}, {"Name", 'A', 20}}, 1, 1252);
        writer.setAlpha(0, "1");
        writer.setAlpha(1, "prix en \x80"); // "€": no such character in code page 437
        writer.append();
    }
    const auto before = testsupport::snapshotFolder(dir.path());
    const QString message = testsupport::raisedMessage<EDatabaseError>(
        [&] { restructureParadoxTable(path, {0, 0, QStringLiteral("ascii")}); });
    EXPECT_TRUE(message.contains(QStringLiteral("prix en €"))) << message.toStdString();
    EXPECT_EQ(testsupport::snapshotFolder(dir.path()), before);
}

TEST(ParadoxRestructure, ADamagedOrProtectedTableIsRefusedUntouched)
{
    QTemporaryDir dir;
    // Cut in its last block: the table is read up to the damage, never written.
    const QString damaged = copyCorpusSet(dir.path(), QStringLiteral("db/ORDERS"));
    QFile file(damaged);
    ASSERT_TRUE(file.resize(file.size() - 1000));
    const QString protectedTable = writeProtectedKeyedTable(dir.path(), 50);
    const auto before = testsupport::snapshotFolder(dir.path());
    DiagnosticLogCapture capture;
    for (const QString &path : {damaged, protectedTable}) {
        const QString message = testsupport::raisedMessage<EDatabaseError>(
            [&] { restructureParadoxTable(path, {4096, 0, {}}, {QStringLiteral("autre")}); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        EXPECT_FALSE(hasRestructureFolder(path));
    }
    EXPECT_EQ(testsupport::snapshotFolder(dir.path()), before);
}

// The system refuses a write (the file-size limit a full disk would
// impose) in a child process: a clear error, the old table untouched.
TEST(ParadoxRestructure, AFailedWriteLeavesTheOldTableUntouched)
{
    QTemporaryDir dir;
    const QString path = writeNameIndexedTable(dir.path(), 3000);
    const auto before = testsupport::snapshotFolder(dir.path());
    // In the table file; in the secondary index, once the table file is written.
    const qint64 tableSize = 2048 + (3000 + 24) / 25 * 1024;
    for (const rlim_t limit : {rlim_t(1000), rlim_t(tableSize + 2000)}) {
        SCOPED_TRACE(limit);
        int report[2] = {-1, -1};
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            const QByteArray message = testsupport::raisedMessage<EDatabaseError>([&] {
                                           restructureParadoxTable(path, {1024, 0, {}});
                                       }).toUtf8();
            (void)!::write(report[1], message.constData(), size_t(message.size()));
            ::_exit(0);
        }
        ::close(report[1]);
        QByteArray message;
        char buffer[512];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, n);
        ::close(report[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dir.path()).toUtf8())) << message.toStdString();
        EXPECT_EQ(testsupport::snapshotFolder(dir.path()), before);
        EXPECT_FALSE(hasRestructureFolder(path));
    }
}

// A child restructures a table with a secondary index and is killed at
// moments spread over the time a restructure takes; the table then reads
// as the old one or the new one, file for file.
TEST(ParadoxRestructure, AProcessKilledAtAnyMomentLeavesTheOldTableOrTheNew)
{
    QTemporaryDir dir;
    const QString path = writeNameIndexedTable(dir.path(), 20000);
    const auto old = testsupport::snapshotFolder(dir.path());
    const ParadoxRestructureOptions options{1024, 0, {}};

    // The new files, and how long writing them takes here.
    QTemporaryDir reference;
    for (const auto &[name, bytes] : old)
        testsupport::writeAll(reference.filePath(name), bytes);
    QElapsedTimer timer;
    timer.start();
    restructureParadoxTable(reference.filePath(QStringLiteral("ARTIC.DB")), options);
    const qint64 duration = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);
    const auto fresh = testsupport::snapshotFolder(reference.path());
    ASSERT_NE(fresh, old);

    int oldSeen = 0;
    int newSeen = 0;
    for (int run = 0; run < 9; ++run) {
        SCOPED_TRACE(run);
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
        for (const auto &[name, bytes] : old)
            testsupport::writeAll(dir.filePath(name), bytes);
        testsupport::KilledChild child([&](testsupport::KilledChild::Progress &progress) {
            progress.report(0);
            restructureParadoxTable(path, options);
        });
        ASSERT_TRUE(child.waitForStep());
        // From early in the reading to well past the end (a child runs
        // slower than its parent at first: its pages are copied on write).
        const double share[] = {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 4};
        ::usleep(useconds_t(double(duration) * share[run]));
        ASSERT_NE(child.kill(), testsupport::KilledChild::End::Failed);

        DiagnosticLogCapture capture;
        const ParadoxTable opened(path); // finishes or discards what the kill left
        const auto now = testsupport::snapshotFolder(dir.path());
        EXPECT_TRUE(now == old || now == fresh) << "a mix of old and new files";
        oldSeen += now == old;
        newSeen += now == fresh;
        EXPECT_FALSE(hasRestructureFolder(path));
        countValidIndexes(path);
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

// The moves a killed restructure had committed are finished by the next
// opening; work it had not committed is dropped.
TEST(ParadoxRestructure, TheNextOpeningFinishesCommittedMovesAndDropsTheRest)
{
    QTemporaryDir dir;
    const QString path = copyCorpusSet(dir.path(), QStringLiteral("db/CUSTOMER"));
    const auto old = testsupport::snapshotFolder(dir.path());
    QTemporaryDir reference;
    for (const auto &[name, bytes] : old)
        testsupport::writeAll(reference.filePath(name), bytes);
    restructureParadoxTable(reference.filePath(QStringLiteral("CUSTOMER.DB")), {4096, 0, {}});
    const auto fresh = testsupport::snapshotFolder(reference.path());
    const QStringList moved{"CUSTOMER.DB", "CUSTOMER.PX", "CUSTOMER.X06", "CUSTOMER.Y06"};

    // Killed after moving the first two of four files.
    const QString work = path + QStringLiteral(".restructuration");
    ASSERT_TRUE(QDir().mkdir(work));
    for (int i = 0; i < moved.size(); ++i)
        testsupport::writeAll((i < 2 ? dir.path() : work) + u'/' + moved[i], fresh.at(moved[i]));
    testsupport::writeAll(work + QStringLiteral("/termine"), moved.join(u'\n').toUtf8());
    {
        DiagnosticLogCapture capture;
        const ParadoxTable table(path);
        EXPECT_EQ(capture.notices.size(), 1);
    }
    EXPECT_EQ(testsupport::snapshotFolder(dir.path()), fresh);
    EXPECT_FALSE(QFileInfo::exists(work));
    countValidIndexes(path);

    // Killed while writing: no list yet, and no process holds its lock.
    ASSERT_TRUE(QDir().mkdir(work));
    testsupport::writeAll(work + QStringLiteral("/CUSTOMER.DB"), QByteArray(100, 'x'));
    testsupport::writeAll(work + QStringLiteral("/verrou"), {});
    {
        const ParadoxTable table(path);
    }
    EXPECT_EQ(testsupport::snapshotFolder(dir.path()), fresh);
    EXPECT_FALSE(QFileInfo::exists(work));

    // A list naming files of another table or folder moves none of them.
    ASSERT_TRUE(QDir().mkdir(work));
    testsupport::writeAll(dir.filePath(QStringLiteral("AUTRE.DB")), "autre");
    testsupport::writeAll(work + QStringLiteral("/termine"), "../AUTRE.DB\nAUTRE.DB");
    const ParadoxTable table(path);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("AUTRE.DB"))));
    EXPECT_FALSE(QFileInfo::exists(work));
}

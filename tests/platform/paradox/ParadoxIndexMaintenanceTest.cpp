// Secondary indexes kept by posts: after any post every index equals the one
// its rows make; indexes are created, checked, rebuilt when they disagree,
// and refused, naming the file, when they cannot be read.
#include "DiagnosticLogCapture.h"
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "platform/paradox/ParadoxHeader.h"
#include "platform/paradox/ParadoxIndexBlocks.h"
#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxRestructure.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/KilledAtWrite.h"
#include "support/KilledChild.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <unistd.h>

namespace {

// Every index of the table at path agrees with its rows.
void expectIndexesValid(const QString &path)
{
    const ParadoxTable table(path);
    for (const ParadoxIndexCheck &check : checkParadoxIndexes(table))
        EXPECT_TRUE(check.problem.isEmpty()) << check.fileName.toStdString() << ": " << check.problem.toStdString();
}

// order gives every row of table once, sorted on the field's stored bytes
// (the table's sort order), then on the primary key.
void expectWholeIndexOrder(const ParadoxTable &table, const std::vector<int> &order, int field)
{
    ASSERT_EQ(int(order.size()), table.recordCount());
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    const ParadoxField &f = table.fields().at(field);
    const ParadoxField &key = table.fields().at(0);
    for (size_t i = 1; i < order.size(); ++i) {
        const char *a = table.recordData(order[i - 1]);
        const char *b = table.recordData(order[i]);
        const int byField = std::memcmp(a + f.offset, b + f.offset, size_t(f.size));
        ASSERT_LE(byField, 0) << i;
        if (byField == 0) {
            ASSERT_LT(std::memcmp(a + key.offset, b + key.offset, size_t(key.size)), 0) << i;
        }
    }
}

// Reading through the index gives every row once, in its order.
void expectReadInIndexOrder(const QString &path, const QString &index, int field)
{
    const ParadoxTable table(path);
    expectWholeIndexOrder(table, table.recordsInIndexOrder(index), field);
}

// A keyed table written by pxlib: Code A8 (key), Name A20, Price N.
QString writeNameTable(const QString &dir, int rows)
{
    const QString path = dir + QStringLiteral("/NOMS.DB");
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 8}, {"Name", 'A', 20}, {"Price", 'N', 8}}, 1, 1252, rows);
        for (int r = 0; r < rows; ++r) {
            writer.setAlpha(0, QByteArray::number(100000 + r));
            writer.setAlpha(1, "Groupe " + QByteArray::number(r % 7));
            writer.setDouble(2, r);
            writer.append();
        }
    }
    writePxlibPrimaryIndex(path, dir + QStringLiteral("/NOMS.PX"));
    return path;
}

// Posts value into field of the given records, as a run of unflushed posts.
void postAll(const QString &path, const std::vector<int> &records, int field, const Variant &value, bool flushEach)
{
    ParadoxTable table(path);
    ParadoxRecordWriter writer(table);
    writer.setSyncEachPost(flushEach);
    for (const int r : records)
        table.replaceRecord(r, writer.updateFields(r, table.recordData(r), {{field, &value}}));
    writer.endSession();
}

std::vector<int> firstRecords(const QString &path, int count)
{
    const ParadoxTable table(path);
    std::vector<int> records;
    for (int r = 0; r < table.recordCount() && r < count; ++r)
        records.push_back(r);
    return records;
}

} // namespace

TEST(ParadoxIndexMaintenance, PostsKeepEveryIndexEqualToARebuild)
{
    struct Case
    {
        const char *note;
        const char *table;
        QStringList extensions;
        const char *index;
        const char *field;
        int rows; // the first rows of the file, or all of them
        const char *value;
        bool flushEach;
    };
    const QStringList customer = {".DB", ".PX", ".X06", ".Y06", ".MB"};
    const QStringList areaCodes = {".DB", ".PX", ".XG0", ".YG0"};
    const Case cases[] = {
        {"one row, sorting first", "CUSTOMER", customer, "City", "City", 1, "Aachen", true},
        {"one row, sorting last", "CUSTOMER", customer, "City", "City", 1, "Zwolle", true},
        {"one row, equal to others", "CUSTOMER", customer, "City", "City", 1, "Santa Cruz", true},
        {"every row, one value", "CUSTOMER", customer, "City", "City", 1000, "Los Gatos", false},
        {"100 rows of a composite index, sorting first", "AREACODES", areaCodes, "ste", "State", 100, "AA", false},
        {"100 rows, equal to others", "AREACODES", areaCodes, "ste", "State", 100, "NY", false},
        {"every row, sorting last", "AREACODES", areaCodes, "ste", "State", 1000, "ZZ", false},
        {"one row, flushed, sorting last", "AREACODES", areaCodes, "ste", "State", 1, "ZZ", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        QTemporaryDir dir;
        const QString path = testsupport::copyCorpusTable(dir.path(), QString::fromLatin1(c.table), c.extensions);
        const std::map<QString, QByteArray> before = testsupport::snapshotFolder(dir.path());
        const int field = ParadoxTable(path).fieldIndex(QString::fromLatin1(c.field));
        postAll(path, firstRecords(path, c.rows), field, Variant(c.value), c.flushEach);

        expectIndexesValid(path);
        expectReadInIndexOrder(path, QString::fromLatin1(c.index), field);
        const std::map<QString, QByteArray> after = testsupport::snapshotFolder(dir.path());
        for (const char *unchanged : {".PX", ".MB"}) {
            const QString name = QString::fromLatin1(c.table) + QString::fromLatin1(unchanged);
            if (before.count(name)) {
                EXPECT_EQ(after.at(name), before.at(name)) << name.toStdString();
            }
        }
        EXPECT_EQ(after.size(), before.size()) << "no file left beside";
    }
}

TEST(ParadoxIndexMaintenance, BlocksSplitAndLeaveTheChainAsEntriesMove)
{
    // 5,000 rows in 7 groups fill many blocks: moving whole groups empties
    // blocks and splits others; the .Y needs more than one level.
    QTemporaryDir dir;
    const QString path = writeNameTable(dir.path(), 5000);
    const QString created = ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    EXPECT_EQ(QFileInfo(created).fileName(), QStringLiteral("NOMS.X02"));
    expectIndexesValid(path);
    EXPECT_GE(int(testsupport::readAll(dir.filePath(QStringLiteral("NOMS.Y02"))).at(0x20)), 2) << "levels of the .Y";

    const ParadoxTable table(path);
    std::vector<int> groupThree;
    std::vector<int> everyOther;
    for (int r = 0; r < table.recordCount(); ++r) {
        if (table.value(r, 1).toString() == QLatin1String("Groupe 3"))
            groupThree.push_back(r);
        if (r % 2 == 0)
            everyOther.push_back(r);
    }
    postAll(path, groupThree, 1, Variant("Groupe 0"), false);
    expectIndexesValid(path);
    postAll(path, everyOther, 1, Variant("Groupe 9"), false);
    expectIndexesValid(path);
    postAll(path, {4999, 1, 2500}, 1, Variant("A"), true);
    expectIndexesValid(path);
    expectReadInIndexOrder(path, QStringLiteral("Name"), 1);
}

TEST(ParadoxIndexMaintenance, EntriesMovedInAnyOrderKeepTheIndexEqualToARebuild)
{
    // Posts in key order find their entries' blocks where the post before
    // left them; shuffled posts over many blocks, with values before, among
    // and after the others, go elsewhere each time.
    QTemporaryDir dir;
    const QString path = writeNameTable(dir.path(), 5000);
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    std::vector<int> records = firstRecords(path, 5000);
    std::shuffle(records.begin(), records.end(), std::mt19937(7));
    const char *values[] = {"A", "Groupe 3", "Groupe 35", "Zz"};
    for (int part = 0; part < 4; ++part) {
        SCOPED_TRACE(values[part]);
        const std::vector<int> some(records.begin() + part * 1000, records.begin() + (part + 1) * 1000);
        postAll(path, some, 1, Variant(values[part]), false);
        expectIndexesValid(path);
    }
    expectReadInIndexOrder(path, QStringLiteral("Name"), 1);
}

TEST(ParadoxIndexMaintenance, CreatedIndexesHoldWhatTheEnginesOwnHold)
{
    struct Case { const char *table; QStringList data; const char *index; QStringList fields; const char *name; };
    const Case cases[] = {
        {"CUSTOMER", {".DB", ".PX", ".MB"}, ".X06", {"City"}, ""},
        {"AREACODES", {".DB", ".PX"}, ".XG0", {"State"}, "ste"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        QTemporaryDir dir;
        const QString path = testsupport::copyCorpusTable(dir.path(), QString::fromLatin1(c.table), c.data);
        const QString created = ParadoxSecondaryIndex::create(ParadoxTable(path), c.fields, QString::fromLatin1(c.name));
        EXPECT_EQ(QFileInfo(created).fileName(), QString::fromLatin1(c.table) + QString::fromLatin1(c.index));
        expectIndexesValid(path);

        // The same entries in the same blocks as the engine's file.
        const ParadoxTable ours(created);
        const ParadoxTable theirs(testsupport::corpusParadoxFile(QStringLiteral("db/") + QString::fromLatin1(c.table)
                                                                 + QString::fromLatin1(c.index)));
        ASSERT_EQ(ours.recordCount(), theirs.recordCount());
        for (int e = 0; e < ours.recordCount(); ++e)
            ASSERT_EQ(ours.recordBytes(e), theirs.recordBytes(e)) << e;
        EXPECT_EQ(ours.header().fileType, theirs.header().fileType);
        EXPECT_EQ(ParadoxTable(path).secondaryIndexes().value(0).name,
                  ParadoxTable(testsupport::corpusParadoxFile(QStringLiteral("db/") + QString::fromLatin1(c.table)
                                                              + QStringLiteral(".DB")))
                      .secondaryIndexes()
                      .value(0)
                      .name);
    }
}

TEST(ParadoxIndexMaintenance, AnIndexBehindItsTableIsRebuiltWhenOpenedForWriting)
{
    QTemporaryDir dir;
    const QString path = testsupport::copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"), {".DB", ".PX", ".X06", ".Y06", ".MB"});
    const QString index = dir.filePath(QStringLiteral("CUSTOMER.X06"));
    // The first two entries swapped: what a post cut between its row and its index may leave.
    QByteArray bytes = testsupport::readAll(index);
    const int entry = 21;
    const QByteArray first = bytes.mid(0x800 + 6, entry);
    bytes.replace(0x800 + 6, entry, bytes.mid(0x800 + 6 + entry, entry));
    bytes.replace(0x800 + 6 + entry, entry, first);
    testsupport::writeAll(index, bytes);

    {
        // Reading never rebuilds.
        const ParadoxTable table(path);
        EXPECT_FALSE(checkParadoxIndexes(table).back().problem.isEmpty());
        table.recordsInIndexOrder(QStringLiteral("City"));
        EXPECT_EQ(testsupport::readAll(index), bytes);
    }
    DiagnosticLogCapture capture;
    const ParadoxTable table(path);
    ParadoxRecordWriter writer(table);
    ASSERT_EQ(capture.notices.size(), 1);
    EXPECT_TRUE(capture.notices.at(0).contains(QDir::toNativeSeparators(index))) << capture.notices.at(0).toStdString();
    EXPECT_TRUE(capture.notices.at(0).contains(QStringLiteral("reconstruit")));
    expectIndexesValid(path);
    EXPECT_FALSE(QFileInfo::exists(index + QStringLiteral(".nouveau")));
}

// An index whose header does not fit the table refuses the writer, naming
// the file; one whose blocks cannot be read whole (a write cut short) is
// rebuilt by it, as one behind its table is.
TEST(ParadoxIndexMaintenance, AnIndexThatCannotBeReadIsRebuiltOrRefusesTheWriterNamingTheFile)
{
    struct Case { const char *note; const char *file; bool rebuilt; std::function<void(QByteArray &)> damage; };
    const Case cases[] = {
        {"truncated index", "CUSTOMER.X06", true, [](QByteArray &b) { b.truncate(0x800 + 100); }},
        {"record size that disagrees with the fields", "CUSTOMER.X06", false, [](QByteArray &b) { b[0] = char(b[0] + 1); }},
        {"field list that disagrees with the table", "CUSTOMER.X06", false,
         [](QByteArray &b) { b.replace(b.indexOf("City\0"), 4, "Town"); }},
        {"field size that disagrees with the table", "CUSTOMER.X06", false,
         [](QByteArray &b) { b[0x78 + 1] = 0x0E; b[0] = char(b[0] - 1); }},
        {".Y leading past the end", "CUSTOMER.Y06", true, [](QByteArray &b) { b[0x1E] = 9; }},
        {".Y leading past the .X", "CUSTOMER.Y06", true, [](QByteArray &b) { b[0x800 + 6 + 19] = char(0x07); }},
        {"empty .Y", "CUSTOMER.Y06", false, [](QByteArray &b) { b.clear(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        QTemporaryDir dir;
        const QString path = testsupport::copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"), {".DB", ".PX", ".X06", ".Y06", ".MB"});
        const QString damaged = dir.filePath(QString::fromLatin1(c.file));
        QByteArray bytes = testsupport::readAll(damaged);
        c.damage(bytes);
        testsupport::writeAll(damaged, bytes);
        const std::map<QString, QByteArray> before = testsupport::snapshotFolder(dir.path());
        // The check names it.
        try {
            const ParadoxTable table(path);
            bool named = false;
            for (const ParadoxIndexCheck &check : checkParadoxIndexes(table))
                named = named || check.problem.contains(QDir::toNativeSeparators(damaged));
            EXPECT_TRUE(named);
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(damaged))) << e.Message().toStdString();
        }
        DiagnosticLogCapture capture;
        try {
            const ParadoxTable table(path);
            ParadoxRecordWriter writer(table);
            EXPECT_TRUE(c.rebuilt) << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_FALSE(c.rebuilt) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(damaged))) << e.Message().toStdString();
        }
        if (c.rebuilt) {
            // Its damage may be noted as it is read; its rebuilding is, naming it.
            ASSERT_FALSE(capture.notices.isEmpty());
            EXPECT_TRUE(capture.notices.last().contains(QStringLiteral("reconstruit"))) << capture.notices.last().toStdString();
            EXPECT_TRUE(capture.notices.last().contains(QDir::toNativeSeparators(damaged))) << capture.notices.last().toStdString();
            expectIndexesValid(path);
            expectReadInIndexOrder(path, QStringLiteral("City"), 5);
        } else {
            EXPECT_EQ(testsupport::snapshotFolder(dir.path()), before);
        }
    }
}

TEST(ParadoxIndexMaintenance, AnIndexTheFormatLeavesToBeRebuiltIsNotTouched)
{
    QTemporaryDir dir;
    const QString path = testsupport::copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"), {".DB", ".PX", ".X06", ".Y06", ".MB"});
    const QString index = dir.filePath(QStringLiteral("CUSTOMER.X06"));
    QByteArray bytes = testsupport::readAll(index);
    bytes[4] = 3; // a non-maintained single-field index
    testsupport::writeAll(index, bytes);
    const QByteArray blocks = testsupport::readAll(dir.filePath(QStringLiteral("CUSTOMER.Y06")));
    postAll(path, firstRecords(path, 3), 5, Variant("Zwolle"), true);
    EXPECT_EQ(testsupport::readAll(index), bytes);
    EXPECT_EQ(testsupport::readAll(dir.filePath(QStringLiteral("CUSTOMER.Y06"))), blocks);
    const std::vector<ParadoxIndexCheck> checks = checkParadoxIndexes(ParadoxTable(path));
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_FALSE(checks[1].maintained);
    EXPECT_FALSE(checks[1].problem.isEmpty());
}

// A child posts without end, flushing now and then, and is killed at a
// random instant; the next writer finds every index valid or rebuilds it.
TEST(ParadoxIndexMaintenance, AProcessKilledWhilePostingLeavesIndexesTheNextWriterMends)
{
    QTemporaryDir dir;
    const QString path = writeNameTable(dir.path(), 3000);
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    std::mt19937 random(20261215);
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        testsupport::KilledChild child([&](testsupport::KilledChild::Progress &progress) {
            ParadoxTable table(path);
            ParadoxRecordWriter writer(table);
            writer.setSyncEachPost(false);
            std::mt19937 own(run);
            for (int i = 0; i < 10000000; ++i) {
                if (i % 50 == 49)
                    writer.sync();
                const int r = int(own() % unsigned(table.recordCount()));
                const Variant value(QStringLiteral("Groupe %1").arg(own() % 40));
                table.replaceRecord(r, writer.updateFields(r, table.recordData(r), {{1, &value}}));
                if (i == 100)
                    progress.report(0);
            }
        });
        const bool childPosted = child.waitForStep();
        ::usleep(useconds_t(random() % 200000));
        const testsupport::KilledChild::End end = child.kill();
        ASSERT_TRUE(childPosted);
        ASSERT_EQ(end, testsupport::KilledChild::End::Killed);

        DiagnosticLogCapture capture;
        {
            const ParadoxTable table(path);
            ParadoxRecordWriter writer(table);
        }
        expectIndexesValid(path);
        expectReadInIndexOrder(path, QStringLiteral("Name"), 1);
    }
}

// Found in review: a writer made on a copy of the table read before another
// writer's post must not take the index, which follows the file, for one
// behind its table, nor rebuild it from the older rows.
TEST(ParadoxIndexMaintenance, AWriterOnAnOlderCopyOfTheTableChecksTheIndexAgainstTheFile)
{
    QTemporaryDir dir;
    const QString path = testsupport::copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"), {".DB", ".PX", ".X06", ".Y06", ".MB"});
    const ParadoxTable older(path);
    postAll(path, {0}, 5, Variant("Zwolle"), true);
    DiagnosticLogCapture capture;
    {
        ParadoxRecordWriter writer(older);
    }
    EXPECT_TRUE(capture.notices.isEmpty()) << capture.notices.join(u'\n').toStdString();
    expectIndexesValid(path);
}

// Whatever way an entry is stale, the check a writer makes at opening sees
// it and the index is rebuilt.
TEST(ParadoxIndexMaintenance, EveryKindOfStaleEntryIsCaughtAndRebuilt)
{
    const int entry = 21; // bytes of a CUSTOMER.X06 entry, its block number last
    const int first = 0x800 + 6;
    const struct
    {
        const char *name;
        std::function<void(QByteArray &)> spoil;
    } cases[] = {
        {"two entries swapped",
         [](QByteArray &b) {
             const QByteArray one = b.mid(first, entry);
             b.replace(first, entry, b.mid(first + entry, entry));
             b.replace(first + entry, entry, one);
         }},
        {"an entry's block number", [](QByteArray &b) { b[first + entry - 1] = char(b[first + entry - 1] ^ 1); }},
        {"an entry copied over the next", [](QByteArray &b) { b.replace(first + entry, entry, b.mid(first, entry)); }},
        {"an entry's key", [](QByteArray &b) { b[first + 2 * entry - 3] = char(b[first + 2 * entry - 3] ^ 1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = testsupport::copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"), {".DB", ".PX", ".X06", ".Y06", ".MB"});
        const QString index = dir.filePath(QStringLiteral("CUSTOMER.X06"));
        QByteArray bytes = testsupport::readAll(index);
        c.spoil(bytes);
        testsupport::writeAll(index, bytes);
        EXPECT_FALSE(checkParadoxIndexes(ParadoxTable(path)).back().problem.isEmpty());
        DiagnosticLogCapture capture;
        const ParadoxTable table(path);
        ParadoxRecordWriter writer(table);
        ASSERT_EQ(capture.notices.size(), 1);
        EXPECT_TRUE(capture.notices.at(0).contains(QStringLiteral("reconstruit")));
        expectIndexesValid(path);
    }
}

// A batched update of an indexed table killed at each of its writes and
// renames in turn: a reader then follows the index over every row in order,
// or is told it cannot (never a part of the rows); the next writer mends it,
// and posts go on.
TEST(ParadoxIndexMaintenance, AKillAtAnyWriteLeavesAnIndexReadWholeOrKnownToBeStale)
{
    QTemporaryDir dir;
    const QString path = writeNameTable(dir.path(), 3000);
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    const std::map<QString, QByteArray> fresh = testsupport::snapshotFolder(dir.path());
    std::vector<int> tenth;
    for (int r = 0; r < 3000; r += 10)
        tenth.push_back(r);
    struct Case
    {
        const char *note;
        std::vector<int> records;
        const char *value;
        bool flushEach;
    };
    const Case cases[] = {
        {"a tenth of the rows, batched, to the start", tenth, "A", false},
        {"every row, batched (the index written anew)", firstRecords(path, 3000), "Groupe 35", false},
        {"three rows, each flushed, to the end", {2999, 0, 1500}, "Zz", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        int killAt = 1;
        for (;; ++killAt) {
            SCOPED_TRACE(killAt);
            testsupport::restoreFolder(dir.path(), fresh);
            const testsupport::KilledAtWriteResult run =
                testsupport::runKilledAtWrite([&] { postAll(path, c.records, 1, Variant(c.value), c.flushEach); }, killAt);
            ASSERT_FALSE(run.failed);
            if (!run.killed)
                break;
            {
                const ParadoxTable table(path);
                QString problem;
                const std::vector<int> order = table.recordsInIndexOrder(QStringLiteral("Name"), &problem);
                if (problem.isEmpty())
                    expectWholeIndexOrder(table, order, 1);
                else
                    EXPECT_TRUE(order.empty());
            }
            DiagnosticLogCapture capture;
            {
                ParadoxTable table(path);
                ParadoxRecordWriter writer(table);
                const Variant value("Groupe 99");
                table.replaceRecord(7, writer.updateFields(7, table.recordData(7), {{1, &value}}));
            }
            expectIndexesValid(path);
            expectReadInIndexOrder(path, QStringLiteral("Name"), 1);
        }
        EXPECT_GT(killAt, 4) << "writes seen";
    }
}

// Damaged indexes: a reader never follows one in part (pxdump --index says
// so and fails), a writer rebuilds it, or refuses it with the file named
// when its header is not that of an index of the table.
TEST(ParadoxIndexMaintenance, ADamagedIndexIsRebuiltOrRefusedAndNeverReadInPart)
{
    QTemporaryDir dir;
    const QString path = writeNameTable(dir.path(), 5000);
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    const std::map<QString, QByteArray> fresh = testsupport::snapshotFolder(dir.path());
    const QString x = dir.filePath(QStringLiteral("NOMS.X02"));
    const QString y = dir.filePath(QStringLiteral("NOMS.Y02"));
    struct Case
    {
        const char *note;
        QString file;
        bool readable;  // a reader still follows it whole
        bool rebuilt;   // otherwise refused
        std::function<void(QByteArray &)> damage;
    };
    const auto headerSize = [](const QByteArray &b) { return int(static_cast<unsigned char>(b[2])) | (int(static_cast<unsigned char>(b[3])) << 8); };
    const Case cases[] = {
        {"the .X chain loops back to its first block", x, false, true,
         [&](QByteArray &b) { b[headerSize(b)] = 1; b[headerSize(b) + 1] = 0; }},
        {"the .X header counts one entry more", x, false, true, [](QByteArray &b) { b[6] = char(b[6] + 1); }},
        {"the .X marked by a write that did not finish", x, false, true, [](QByteArray &b) { b[0x4F] = 1; }},
        {"a .Y upper entry's count lies", y, true, true,
         [&](QByteArray &b) {
             const int root = int(static_cast<unsigned char>(b[0x1E])) | (int(static_cast<unsigned char>(b[0x1F])) << 8);
             const int recordSize = int(static_cast<unsigned char>(b[0]));
             const int at = headerSize(b) + (root - 1) * 2048 + 6 + recordSize - 4;
             b[at + 1] = char(b[at + 1] ^ 0x10);
         }},
        {"the .X header names the fields of another table", x, false, false,
         [](QByteArray &b) { b.replace(b.indexOf("Name\0"), 4, "Nick"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        testsupport::restoreFolder(dir.path(), fresh);
        QByteArray bytes = testsupport::readAll(c.file);
        c.damage(bytes);
        testsupport::writeAll(c.file, bytes);
        {
            const ParadoxTable table(path);
            QString problem;
            const std::vector<int> order = table.recordsInIndexOrder(QStringLiteral("NOMS.X02"), &problem);
            if (c.readable) {
                EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
                expectWholeIndexOrder(table, order, 1);
            } else {
                EXPECT_FALSE(problem.isEmpty());
                EXPECT_TRUE(order.empty());
                EXPECT_THROW(table.recordsInIndexOrder(QStringLiteral("NOMS.X02")), EDatabaseError);
            }
        }
        DiagnosticLogCapture capture;
        try {
            const ParadoxTable table(path);
            ParadoxRecordWriter writer(table);
            EXPECT_TRUE(c.rebuilt) << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_FALSE(c.rebuilt) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(c.file))) << e.Message().toStdString();
            continue;
        }
        ASSERT_FALSE(capture.notices.isEmpty());
        EXPECT_TRUE(capture.notices.last().contains(QStringLiteral("reconstruit")));
        expectIndexesValid(path);
        expectReadInIndexOrder(path, QStringLiteral("Name"), 1);
    }
}

namespace {

int leWord(const QByteArray &b, qsizetype at)
{
    return int(static_cast<unsigned char>(b[at])) | (int(static_cast<unsigned char>(b[at + 1])) << 8);
}
// The format's block numbers and counts: big-endian, sign bit flipped.
int paradoxWordAt(const QByteArray &b, qsizetype at)
{
    return ((int(static_cast<unsigned char>(b[at])) << 8) | int(static_cast<unsigned char>(b[at + 1]))) ^ 0x8000;
}

// Read from the format alone: the rows under the entries of block of a
// block-index file (.PX, .Ynn) at level (1 the lowest), each upper entry
// checked to count the rows under it. rowsOfTarget gives the records of a
// block of the file indexed.
int rowsUnder(const QByteArray &file, int block, int level, const std::function<int(int)> &rowsOfTarget, int *upperEntries)
{
    const int recordSize = leWord(file, 0);
    const qsizetype start = leWord(file, 2) + qsizetype(block - 1) * file.at(5) * 1024;
    const int last = qint16(leWord(file, start + 4));
    int rows = 0;
    for (int at = 0; last >= 0 && at <= last; at += recordSize) {
        const qsizetype entry = start + 6 + at;
        const int child = paradoxWordAt(file, entry + recordSize - 6);
        const int count = paradoxWordAt(file, entry + recordSize - 4);
        const int under = level > 1 ? rowsUnder(file, child, level - 1, rowsOfTarget, upperEntries) : rowsOfTarget(child);
        EXPECT_EQ(count, under) << "entry of block " << block << " at level " << level;
        if (level > 1)
            ++*upperEntries;
        rows += under;
    }
    return rows;
}

// The records a data block of a Paradox file holds, from its own header.
int recordsOfBlock(const QByteArray &file, int block)
{
    const qsizetype start = leWord(file, 2) + qsizetype(block - 1) * file.at(5) * 1024;
    const int last = qint16(leWord(file, start + 4));
    return last < 0 ? 0 : last / leWord(file, 0) + 1;
}

void expectUpperCountsAreRowsUnder(const QString &blockIndex, const QString &indexed, int rows)
{
    SCOPED_TRACE(blockIndex.toStdString());
    const QByteArray file = testsupport::readAll(blockIndex);
    const QByteArray target = testsupport::readAll(indexed);
    const int levels = file.at(0x20);
    ASSERT_GE(levels, 2);
    int upperEntries = 0;
    EXPECT_EQ(rowsUnder(file, leWord(file, 0x1E), levels, [&](int b) { return recordsOfBlock(target, b); }, &upperEntries), rows);
    EXPECT_GT(upperEntries, 1);
}

// The .Y a fresh build makes of the .X at xPath as it stands: each block's
// first key and count, in chain order, under the .Y's own header.
QByteArray freshBlockIndex(const QString &tablePath, const QString &xPath, const QString &yPath)
{
    const ParadoxTable table(tablePath);
    const ParadoxTable x(xPath, table);
    const ParadoxHeader &xh = x.header();
    std::vector<ParadoxIndexLeaf> leaves;
    for (int e = 0; e < x.recordCount(); ++e) {
        const int block = int((x.recordOffset(e) - xh.headerSize) / xh.blockSize) + 1;
        if (leaves.empty() || leaves.back().block != block)
            leaves.push_back({QByteArray(x.recordData(e), xh.recordSize - 2), block, 0});
        ++leaves.back().count;
    }
    const QByteArray y = testsupport::readAll(yPath);
    const ParadoxHeader yh = readParadoxHeader(y, yPath);
    return buildParadoxBlockIndex(y.left(yh.headerSize), yh, leaves);
}

} // namespace

// Flushed posts write only the .Y blocks over the .X blocks they changed:
// after runs of them that split blocks, empty others and move entries to
// the start, the middle and the end, the .Y is byte for byte the one a
// fresh build of the .X makes, over two levels.
TEST(ParadoxIndexMaintenance, FlushedPostsLeaveTheBlockIndexAFreshBuildWouldWrite)
{
    QTemporaryDir dir;
    const QString path = writeNameTable(dir.path(), 5000);
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    const QString x = dir.filePath(QStringLiteral("NOMS.X02"));
    const QString y = dir.filePath(QStringLiteral("NOMS.Y02"));
    std::vector<int> records = firstRecords(path, 5000);
    std::shuffle(records.begin(), records.end(), std::mt19937(11));
    const ParadoxTable table(path);
    std::vector<int> groupFive;
    for (int r = 0; r < table.recordCount(); ++r)
        if (table.value(r, 1).toString() == QLatin1String("Groupe 5"))
            groupFive.push_back(r);
    const struct
    {
        const char *note;
        std::vector<int> records;
        const char *value;
    } runs[] = {
        {"shuffled, to the start", {records.begin(), records.begin() + 150}, "A"},
        {"shuffled, to the middle", {records.begin() + 150, records.begin() + 300}, "Groupe 35"},
        {"shuffled, to the end", {records.begin() + 300, records.begin() + 450}, "Zz"},
        {"a whole group away (its blocks emptied)", {groupFive.begin(), groupFive.begin() + 300}, "Groupe 0"},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.note);
        postAll(path, run.records, 1, Variant(run.value), true);
        expectIndexesValid(path);
        EXPECT_TRUE(testsupport::readAll(y) == freshBlockIndex(path, x, y));
        expectUpperCountsAreRowsUnder(y, x, 5000);
    }
    expectReadInIndexOrder(path, QStringLiteral("Name"), 1);
}

// The engine's own files count, in each upper entry of a .Y or .PX, the
// rows under it; ours do the same, in the index writer and the restructure.
TEST(ParadoxIndexMaintenance, UpperLevelsCountTheRowsUnderEachEntry)
{
    QTemporaryDir dir;
    const int rows = 100000;
    const QString path = writeNameTable(dir.path(), rows);
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    expectUpperCountsAreRowsUnder(dir.filePath(QStringLiteral("NOMS.Y02")), dir.filePath(QStringLiteral("NOMS.X02")), rows);
    // Posts in place bring them up to date.
    postAll(path, {0, 1, 50000}, 1, Variant("A"), true);
    expectUpperCountsAreRowsUnder(dir.filePath(QStringLiteral("NOMS.Y02")), dir.filePath(QStringLiteral("NOMS.X02")), rows);
    expectIndexesValid(path);

    restructureParadoxTable(path, {1024, 0, {}});
    expectUpperCountsAreRowsUnder(dir.filePath(QStringLiteral("NOMS.PX")), path, rows);
    expectUpperCountsAreRowsUnder(dir.filePath(QStringLiteral("NOMS.Y02")), dir.filePath(QStringLiteral("NOMS.X02")), rows);
    expectIndexesValid(path);
}

// A table without a primary key may carry indexes the format does not keep
// up to date (file type 3), as the engine writes them: they are checked as
// such, followed while they hold the rows, and left byte for byte by posts.
TEST(ParadoxIndexMaintenance, AnUnkeyedTablesIndexIsCheckedAsNotMaintainedAndLeftAsItIs)
{
    QTemporaryDir dir;
    const std::vector<PxlibTableWriter::Column> columns = {{"Name", 'A', 20}, {"Code", 'A', 8}};
    const auto writeRows = [&](const QString &path, int keyFields) {
        PxlibTableWriter writer(path, columns, keyFields, 1252, 500);
        for (int r = 0; r < 500; ++r) {
            writer.setAlpha(0, "Nom " + QByteArray::number(1000 + r));
            writer.setAlpha(1, QByteArray::number(r));
            writer.append();
        }
    };
    // The index made for a keyed twin of the same rows (entries: the name,
    // then the block), given to the unkeyed table as a type-3 file.
    const QString twin = dir.filePath(QStringLiteral("TWIN.DB"));
    writeRows(twin, 1);
    writePxlibPrimaryIndex(twin, dir.filePath(QStringLiteral("TWIN.PX")));
    ParadoxSecondaryIndex::create(ParadoxTable(twin), {QStringLiteral("Name")});
    const QString path = dir.filePath(QStringLiteral("LIBRE.DB"));
    writeRows(path, 0);
    QByteArray x = testsupport::readAll(dir.filePath(QStringLiteral("TWIN.X01")));
    x[4] = char(ParadoxHeader::SecondaryFieldIndex);
    testsupport::writeAll(dir.filePath(QStringLiteral("LIBRE.X01")), x);
    const QByteArray y = testsupport::readAll(dir.filePath(QStringLiteral("TWIN.Y01")));
    testsupport::writeAll(dir.filePath(QStringLiteral("LIBRE.Y01")), y);

    {
        const ParadoxTable table(path);
        const std::vector<ParadoxIndexCheck> checks = checkParadoxIndexes(table);
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_FALSE(checks[0].maintained);
        EXPECT_TRUE(checks[0].problem.isEmpty()) << checks[0].problem.toStdString();
        const std::vector<int> order = table.recordsInIndexOrder(QStringLiteral("Name"));
        ASSERT_EQ(order.size(), 500u);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(order[size_t(i)], i);
    }
    // Posts to the indexed field and to another succeed and leave the index.
    postAll(path, {3, 250}, 1, Variant("X"), true);
    postAll(path, {0, 499}, 0, Variant("Nom 0"), false);
    EXPECT_EQ(testsupport::readAll(dir.filePath(QStringLiteral("LIBRE.X01"))), x);
    EXPECT_EQ(testsupport::readAll(dir.filePath(QStringLiteral("LIBRE.Y01"))), y);
    const ParadoxTable table(path);
    EXPECT_EQ(table.value(499, 0).toString(), QStringLiteral("Nom 0"));
    const std::vector<ParadoxIndexCheck> checks = checkParadoxIndexes(table);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_FALSE(checks[0].maintained);
    EXPECT_FALSE(checks[0].problem.isEmpty()) << "behind its rows now";
    // Behind its rows, it is not followed in part.
    QString problem;
    EXPECT_TRUE(table.recordsInIndexOrder(QStringLiteral("Name"), &problem).empty());
    EXPECT_FALSE(problem.isEmpty());
}

// Found in review: an index rewritten in full by runs that move every entry
// grew with each run (blocks split half full were kept); it stays the size
// a fresh build of the same rows gives.
TEST(ParadoxIndexMaintenance, AnIndexRewrittenInFullDoesNotGrow)
{
    QTemporaryDir dir;
    const QString path = writeNameTable(dir.path(), 3000);
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
    const QString x = dir.filePath(QStringLiteral("NOMS.X02"));
    std::mt19937 random(70);
    for (int round = 0; round < 6; ++round) {
        ParadoxTable table(path);
        ParadoxRecordWriter writer(table);
        writer.setSyncEachPost(false);
        std::vector<int> records = firstRecords(path, 3000);
        std::shuffle(records.begin(), records.end(), random);
        for (size_t i = 0; i < records.size(); ++i) {
            const Variant value(QStringLiteral("Tour %1 rang %2").arg(round).arg(i % 97));
            table.replaceRecord(records[i], writer.updateFields(records[i], table.recordData(records[i]), {{1, &value}}));
        }
        writer.endSession();
    }
    expectIndexesValid(path);
    const qint64 written = QFileInfo(x).size();
    {
        const ParadoxTable table(path);
        ParadoxSecondaryIndex(table, table.secondaryIndexes().value(0)).rebuild();
    }
    EXPECT_EQ(written, QFileInfo(x).size());
}

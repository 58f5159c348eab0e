// Large tables are read in place, through a mapping of the file: values
// read as they are stored, posts still compare with the rows as read, and a
// file that another program cuts or replaces meanwhile gives a clear error
// or the rows as they were, never a crash.
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "platform/data/TField.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// 60,000 rows of 62 bytes: about 4 MB, well past what is read into memory.
constexpr int MappedRows = 60000;

QByteArray codeOf(int r)
{
    return "ART" + QByteArray::number(r).rightJustified(7, '0');
}

QString writeLargeTable(const QString &dir)
{
    const QString path = dir + QStringLiteral("/TARIF.DB");
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 20}, {"Lib", 'A', 30}, {"Sup", 'I', 4}, {"Prix", 'N', 8}}, 1, 1252,
                                MappedRows);
        for (int r = 0; r < MappedRows; ++r) {
            writer.setAlpha(0, codeOf(r));
            writer.setAlpha(1, "Article " + QByteArray::number(r));
            writer.setInteger(2, r % 3);
            writer.setDouble(3, r * 0.25);
            writer.append();
        }
    }
    // With its primary index: a writer refuses a keyed table without one.
    writePxlibPrimaryIndex(path, dir + QStringLiteral("/TARIF.PX"));
    return path;
}

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return {};
}

// Cuts the file in place, as another program truncating it would.
void cutFile(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(size));
}

// Reads row r where the table's scan read it, with a block's worth after it
// (past a run's last row, as far as the next run), or else as a copy;
// whether it reads as file holds it. inRun counts the rows read in place.
bool readsAsInFile(const ParadoxTable &table, int r, const QByteArray &file, QByteArray &copy, int &inRun)
{
    const int size = table.header().recordSize;
    const int past = table.header().blockSize;
    const qint64 at = table.recordOffset(r);
    if (const unsigned char *bytes = table.recordInRun(r, past)) {
        ++inRun;
        return QByteArray(reinterpret_cast<const char *>(bytes), size + past) == file.mid(at, size + past);
    }
    table.copyRecord(r, copy);
    return copy == file.mid(at, size);
}

// Another writer of this program sets the price of each row in rows to -1 - row.
void postNegativePrices(const QString &path, const std::vector<int> &rows)
{
    ParadoxTable other(path);
    ParadoxRecordWriter writer(other);
    for (const int row : rows)
        other.replaceRecord(row, writer.updateFields(row, other.recordBytes(row), {{3, Variant(-1.0 - row)}}));
    writer.endSession();
}

} // namespace

TEST(ParadoxTableInPlace, EveryRowReadsAsStored)
{
    QTemporaryDir dir;
    const ParadoxTable table(writeLargeTable(dir.path()));
    ASSERT_EQ(table.recordCount(), MappedRows);
    ASSERT_TRUE(table.damage().isEmpty());
    // Forward twice (the scan lets go of the pages it passed), then backwards.
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < MappedRows; ++r) {
            ASSERT_EQ(table.value(r, 0).toString(), QString::fromLatin1(codeOf(r))) << r;
            ASSERT_EQ(table.value(r, 3).toDouble(), r * 0.25) << r;
        }
    for (int r = MappedRows - 1; r >= 0; r -= 997)
        EXPECT_EQ(table.rawValue(r, 1), "Article " + QByteArray::number(r)) << r;
    EXPECT_EQ(table.findKey({Variant(QString::fromLatin1(codeOf(41234)))}), 41234);
}

// A scan reading each row where the table read it: the row's bytes and
// those after it as the file holds them, for all rows but those at the end
// of a run, which are copied; a file cut meanwhile raises as for copies.
TEST(ParadoxTableInPlace, AScanReadsRowsInItsRunsAsTheFileHoldsThem)
{
    QTemporaryDir dir;
    const QString path = writeLargeTable(dir.path());
    const QByteArray file = testsupport::readAll(path);
    const ParadoxTable table(path);
    const auto scan = [&](int &inRun, int &wrong) {
        QByteArray row;
        for (int r = 0; r < MappedRows; ++r)
            wrong += !readsAsInFile(table, r, file, row, inRun);
    };
    int inRun = 0;
    int wrong = 0;
    scan(inRun, wrong);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inRun, MappedRows * 9 / 10);
    cutFile(path, file.size() / 3);
    const QString error = errorOf([&] { scan(inRun, wrong); });
    EXPECT_TRUE(error.contains(QStringLiteral("raccourcie par un autre programme"))) << error.toStdString();
}

// Walked as read, the table reads each run of blocks once for the walk and
// its rows: every row as the file holds it, nearly all in their run, posts
// of this program's writers ahead of the scan included; a file cut ahead
// of the walk stops it with the error naming the table.
TEST(ParadoxTableInPlace, AWalkAsReadReadsRowsWhereItFoundThem)
{
    QTemporaryDir dir;
    const QString path = writeLargeTable(dir.path());
    QByteArray file = testsupport::readAll(path);
    const std::vector<int> posted = {6, 3000, MappedRows - 1};
    {
        const ParadoxTable table(path, {}, ParadoxTable::Walk::AsRead);
        QByteArray row;
        int inRun = 0;
        int wrong = 0;
        int r = 0;
        for (; table.hasRecord(r); ++r) {
            if (r == 5) {
                postNegativePrices(path, posted);
                file = testsupport::readAll(path);
            }
            wrong += !readsAsInFile(table, r, file, row, inRun);
        }
        EXPECT_EQ(r, MappedRows);
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(inRun, MappedRows * 9 / 10);
        EXPECT_EQ(table.value(3000, 3).toDouble(), -3001.0);
        EXPECT_TRUE(table.damage().isEmpty()) << table.damage().toStdString();
    }
    writeLargeTable(dir.path());
    const ParadoxTable table(path, {}, ParadoxTable::Walk::AsRead);
    QByteArray row;
    for (int r = 0; r < MappedRows / 10; ++r)
        table.copyRecord(r, row);
    cutFile(path, QFileInfo(path).size() / 3);
    const QString error = errorOf([&] {
        for (int r = MappedRows / 10; table.hasRecord(r); ++r)
            table.copyRecord(r, row);
    });
    EXPECT_TRUE(error.contains(QStringLiteral("raccourcie par un autre programme"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
}

TEST(ParadoxTableInPlace, AFileCutWhileOpenGivesAClearErrorNamingIt)
{
    QTemporaryDir dir;
    const QString path = writeLargeTable(dir.path());
    const qint64 size = QFileInfo(path).size();
    const QString name = QDir::toNativeSeparators(path);
    const struct
    {
        const char *name;
        std::function<void(const ParadoxTable &)> read;
    } reads[] = {
        {"value", [](const ParadoxTable &t) { t.value(MappedRows - 1, 0); }},
        {"rawValue", [](const ParadoxTable &t) { t.rawValue(MappedRows - 1, 1); }},
        {"isNull", [](const ParadoxTable &t) { t.isNull(MappedRows - 1, 2); }},
        {"recordBytes", [](const ParadoxTable &t) { t.recordBytes(MappedRows - 1); }},
        {"every row", [](const ParadoxTable &t) {
             for (int r = 0; r < t.recordCount(); ++r)
                 t.value(r, 3);
         }},
        {"key index", [](const ParadoxTable &t) { t.findKey({Variant(QString::fromLatin1(codeOf(7)))}); }},
        {"rows held for a writer", [](const ParadoxTable &t) { t.holdRows(); }},
    };
    for (const auto &read : reads) {
        SCOPED_TRACE(read.name);
        writeLargeTable(dir.path());
        ParadoxTable table(path);
        EXPECT_EQ(table.value(0, 0).toString(), QString::fromLatin1(codeOf(0)));
        cutFile(path, size / 3);
        const QString error = errorOf([&] { read.read(table); });
        EXPECT_TRUE(error.contains(QStringLiteral("raccourcie par un autre programme"))) << error.toStdString();
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        // Once cut, every read says so, the first rows' included.
        EXPECT_FALSE(errorOf([&] { table.recordData(0); }).isEmpty());
        // Opened again, it reads up to the cut, as any damaged table.
        table.reload();
        EXPECT_GT(table.recordCount(), 0);
        EXPECT_LT(table.recordCount(), MappedRows);
        EXPECT_TRUE(table.damage().contains(QStringLiteral("coupé par la fin du fichier"))) << table.damage().toStdString();
    }
}

TEST(ParadoxTableInPlace, ADataSetOverACutFileStopsWithTheError)
{
    QTemporaryDir dir;
    const QString path = writeLargeTable(dir.path());
    TTable table;
    table.SetDatabaseName(dir.path());
    table.SetTableName(QStringLiteral("TARIF"));
    table.Open();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Code"))->AsString(), QString::fromLatin1(codeOf(0)));
    cutFile(path, QFileInfo(path).size() / 2);
    const QString error = errorOf([&] {
        for (; !table.Eof(); table.Next()) {
            table.FieldByName(QStringLiteral("Code"))->AsString();
            table.FieldByName(QStringLiteral("Prix"))->AsFloat();
        }
    });
    EXPECT_TRUE(error.contains(QStringLiteral("raccourcie par un autre programme"))) << error.toStdString();
}

TEST(ParadoxTableInPlace, AFileReplacedWhileOpenKeepsTheRowsItHad)
{
    QTemporaryDir dir;
    const QString path = writeLargeTable(dir.path());
    const ParadoxTable table(path);
    // Another program writes a new file and renames it over the table.
    QTemporaryDir other;
    const QString replacement = writeLargeTable(other.path());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(replacement, path));
    cutFile(path, 4096);
    for (int r = 0; r < MappedRows; r += 599)
        ASSERT_EQ(table.value(r, 0).toString(), QString::fromLatin1(codeOf(r))) << r;
}

// A writer compares each post with the row as read, not with the file as
// it is when the post comes.
TEST(ParadoxTableInPlace, APostAfterAnotherProgramsChangeIsRefused)
{
    QTemporaryDir dir;
    const QString path = writeLargeTable(dir.path());
    const ParadoxTable table(path);
    ParadoxRecordWriter writer(table);
    writer.endSession(); // lets another program write
    const QByteArray before = table.recordBytes(500);
    {
        const ParadoxTable other(path);
        ParadoxRecordWriter(other).updateFields(500, other.recordBytes(500), {{3, Variant(1.5)}});
    }
    const QByteArray changed = testsupport::readAll(path);
    EXPECT_EQ(table.recordBytes(500), before);
    EXPECT_TRUE(errorOf([&] { writer.updateFields(500, table.recordBytes(500), {{3, Variant(2.5)}}); })
                    .contains(QStringLiteral("modifié par un autre utilisateur")));
    EXPECT_EQ(testsupport::readAll(path), changed);
}

// Cut by another program in the middle of an update, a table stops it with
// the error naming it, whether its posts are flushed one by one or held in
// a batch, and nothing is written past the cut.
TEST(ParadoxTableInPlace, AFileCutDuringAnUpdateStopsItWithTheError)
{
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "each post flushed");
        QTemporaryDir dir;
        const QString path = writeLargeTable(dir.path());
        const QString name = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        qint64 cutAt = 0;
        {
            const ParadoxTable probe(path);
            cutAt = probe.recordOffset(batch ? 20000 : 8);
        }
        TTable table;
        table.SetDatabaseName(dir.path());
        table.SetTableName(QStringLiteral("TARIF"));
        table.Open();
        const QString error = errorOf([&] {
            if (batch)
                table.BeginPostBatch();
            int r = 0;
            for (table.First(); !table.Eof(); table.Next(), ++r) {
                if (r == 5)
                    cutFile(path, cutAt);
                table.Edit();
                table.FieldByName(QStringLiteral("Prix"))->SetAsFloat(r + 0.5);
                table.Post();
            }
            if (batch)
                table.EndPostBatch();
        });
        EXPECT_TRUE(error.contains(QStringLiteral("raccourcie par un autre programme"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(path).fileName())) << error.toStdString();
        EXPECT_LE(QFileInfo(path).size(), cutAt) << name.toStdString();
    }
}

// A table that holds its rows keeps them when another writer of this
// program rewrites them, in a run of flushed posts and in a batch, while
// the writer's own table reads its posts back.
TEST(ParadoxTableInPlace, HeldRowsStayAsTheyWereUnderAnotherWritersPosts)
{
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "each post flushed");
        QTemporaryDir dir;
        const QString path = writeLargeTable(dir.path());
        const ParadoxTable held(path);
        held.holdRows();
        std::vector<QByteArray> before;
        const int rows[] = {0, 1, 77, 30000, MappedRows - 1};
        for (const int r : rows)
            before.push_back(held.recordBytes(r));
        {
            ParadoxTable other(path);
            ParadoxRecordWriter writer(other);
            writer.setSyncEachPost(!batch);
            for (const int r : rows) {
                other.replaceRecord(r, writer.updateFields(r, other.recordBytes(r), {{3, Variant(-1.0 - r)}}));
                EXPECT_EQ(other.value(r, 3).toDouble(), -1.0 - r) << r;
            }
            writer.endSession();
            for (const int r : rows)
                EXPECT_EQ(other.value(r, 3).toDouble(), -1.0 - r) << r;
        }
        for (size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(held.recordBytes(rows[i]), before[i]) << rows[i];
        EXPECT_EQ(ParadoxTable(path).value(30000, 3).toDouble(), -30001.0);
    }
}

// A scan reads ahead of its row: rows another writer of this program posts
// meanwhile, inside what it read ahead or past it, read as posted.
TEST(ParadoxTableInPlace, AScanReadsRowsAnotherWriterPostsAheadOfIt)
{
    QTemporaryDir dir;
    const QString path = writeLargeTable(dir.path());
    TTable table;
    table.SetDatabaseName(dir.path());
    table.SetTableName(QStringLiteral("TARIF"));
    table.Open();
    const std::vector<int> posted = {6, 3000, MappedRows - 1};
    int r = 0;
    for (table.First(); !table.Eof(); table.Next(), ++r) {
        if (r == 5)
            postNegativePrices(path, posted);
        const bool changed = r > 5 && std::find(posted.begin(), posted.end(), r) != posted.end();
        ASSERT_EQ(table.FieldByName(QStringLiteral("Prix"))->AsFloat(), changed ? -1.0 - r : r * 0.25) << r;
    }
    EXPECT_EQ(r, MappedRows);
}

namespace {

// Links the data blocks of the table at path in the order order gives
// (from the blocks in chain order), as inserts leave a chain: the records
// stay where they are, only their order changes.
void rechainBlocks(const QString &path, const std::function<std::vector<int>(const std::vector<int> &)> &order)
{
    std::vector<int> chain;
    int headerSize = 0;
    int blockSize = 0;
    {
        const ParadoxTable table(path);
        headerSize = table.header().headerSize;
        blockSize = table.header().blockSize;
        for (int r = 0; r < table.recordCount(); ++r) {
            const int block = int((table.recordOffset(r) - headerSize) / blockSize) + 1;
            if (chain.empty() || chain.back() != block)
                chain.push_back(block);
        }
    }
    const std::vector<int> linked = order(chain);
    ASSERT_EQ(linked.size(), chain.size());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const auto putWord = [&](qint64 at, int value) {
        bytes[at] = char(value & 0xFF);
        bytes[at + 1] = char((value >> 8) & 0xFF);
    };
    putWord(0x0E, linked.front());
    putWord(0x10, linked.back());
    for (size_t i = 0; i < linked.size(); ++i) {
        const qint64 start = headerSize + qint64(linked[i] - 1) * blockSize;
        putWord(start, i + 1 < linked.size() ? linked[i + 1] : 0);
        putWord(start + 2, i > 0 ? linked[i - 1] : 0);
    }
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// A scan goes down the chain of blocks whatever their places in the file:
// each row read in turn is the row in place, through backward jumps and
// jumps forward past what it read ahead.
TEST(ParadoxTableInPlace, AScanFollowsAChainOutOfFileOrder)
{
    const struct
    {
        const char *name;
        std::function<std::vector<int>(const std::vector<int> &)> order;
    } chains[] = {
        {"reversed", [](const std::vector<int> &chain) { return std::vector<int>(chain.rbegin(), chain.rend()); }},
        {"halves interleaved",
         [](const std::vector<int> &chain) {
             std::vector<int> linked;
             const size_t half = (chain.size() + 1) / 2;
             for (size_t i = 0; i < half; ++i) {
                 linked.push_back(chain[i]);
                 if (half + i < chain.size())
                     linked.push_back(chain[half + i]);
             }
             return linked;
         }},
    };
    for (const auto &chain : chains) {
        SCOPED_TRACE(chain.name);
        QTemporaryDir dir;
        const QString path = writeLargeTable(dir.path());
        rechainBlocks(path, chain.order);
        for (const auto walk : {ParadoxTable::Walk::AtOpening, ParadoxTable::Walk::AsRead}) {
            SCOPED_TRACE(walk == ParadoxTable::Walk::AsRead ? "walked as read" : "walked at opening");
            const ParadoxTable table(path, {}, walk);
            QByteArray copied;
            for (int pass = 0; pass < 2; ++pass) {
                int r = 0;
                for (; table.hasRecord(r); ++r) {
                    table.copyRecord(r, copied);
                    ASSERT_EQ(copied, QByteArray(table.recordData(r), table.header().recordSize)) << r;
                }
                ASSERT_EQ(r, MappedRows);
            }
            EXPECT_TRUE(table.damage().isEmpty()) << table.damage().toStdString();
        }
    }
}

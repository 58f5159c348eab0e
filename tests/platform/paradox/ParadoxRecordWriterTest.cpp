// Posts written in place: which bytes change, what is refused before any
// byte changes, and what a process killed in the middle of posting leaves.
#include "DiagnosticLogCapture.h"
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "platform/paradox/ParadoxLockCheck.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "support/KilledChild.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int ChangeCounter = 0x2D;

using testsupport::copyCorpusTable;
const auto snapshot = testsupport::snapshotFolder;

// A keyed price table with its primary index: Code A8 (key), Name A20,
// Price N, Qty I.
QString writePriceTable(const QString &dir, int rows)
{
    const QString path = dir + QStringLiteral("/TARIF.DB");
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 8}, {"Name", 'A', 20}, {"Price", 'N', 8}, {"Qty", 'I', 4}}, 1,
                                1252, rows);
        for (int r = 0; r < rows; ++r) {
            writer.setAlpha(0, QByteArray::number(100000 + r));
            writer.setAlpha(1, "Article " + QByteArray::number(r));
            writer.setDouble(2, r);
            writer.setInteger(3, r);
            writer.append();
        }
    }
    writePxlibPrimaryIndex(path, dir + QStringLiteral("/TARIF.PX"));
    return path;
}

// Holds an OS lock on a file through a descriptor of its own, as another
// program would.
class ForeignLock
{
public:
    explicit ForeignLock(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0644);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // The engine locks a few bytes far past the end of its lock files.
        lock.l_start = 0x40000000;
        lock.l_len = 1;
        EXPECT_EQ(::fcntl(m_fd, F_OFD_SETLK, &lock), 0);
    }
    ~ForeignLock() { ::close(m_fd); }

private:
    int m_fd = -1;
};

// A lock of either kind another program may hold on a lock file: a record
// lock far past its end (the engine's way), or a whole-file flock(2).
class ForeignFileLock
{
public:
    enum Kind { Record, FlockShared, FlockExclusive };
    ForeignFileLock(const QString &path, Kind kind)
    {
        if (kind == Record) {
            m_record = std::make_unique<ForeignLock>(path);
            return;
        }
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0644);
        EXPECT_EQ(::flock(m_fd, kind == FlockShared ? LOCK_SH : LOCK_EX), 0);
    }
    ~ForeignFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    std::unique_ptr<ForeignLock> m_record;
    int m_fd = -1;
};

// Sets one byte of a file in place (same file, as another program would).
void pokeByte(const QString &path, qint64 offset, quint8 value)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(QByteArray(1, char(value))), 1);
}

// A lock file's bytes: each name ended by a zero byte, between binary
// fields (their values do not matter to the reader).
QByteArray lockFileBytes(const QList<QByteArray> &names)
{
    QByteArray bytes("\x01\x00\x19\x00\xff\x0f\x00\x00", 8);
    for (const QByteArray &name : names)
        bytes += name + QByteArray("\x00\x03\x00\x00\x00\x10\x00\x00", 8);
    return bytes + QByteArray(64, '\0');
}

void expectThrowsMentioning(const std::function<void()> &action, const QStringList &words)
{
    try {
        action();
        ADD_FAILURE() << "no exception";
    } catch (const EDatabaseError &e) {
        for (const QString &word : words)
            EXPECT_TRUE(e.Message().contains(word)) << e.Message().toStdString() << " lacks " << word.toStdString();
    }
}

} // namespace

TEST(ParadoxRecordWriter, OnlyTheChangedFieldsAndTheCounterChange)
{
    QTemporaryDir dir;
    const QString path = writePriceTable(dir.path(), 2000);
    const QByteArray before = testsupport::readAll(path);
    const QByteArray index = testsupport::readAll(dir.filePath(QStringLiteral("TARIF.PX")));
    {
        const ParadoxTable primary(dir.filePath(QStringLiteral("TARIF.PX")));
        ASSERT_EQ(primary.header().fileType, ParadoxHeader::PrimaryIndex);
        ASSERT_GT(primary.recordCount(), 1); // one entry per data block
    }
    ParadoxTable table(path);
    const int record = table.findKey({Variant("101234")});
    ASSERT_GE(record, 0);
    {
        ParadoxRecordWriter writer(table);
        // Same values: nothing is written at all.
        writer.updateFields(record, table.recordBytes(record), {{1, Variant("Article 1234")}, {3, Variant(1234)}});
        EXPECT_EQ(testsupport::readAll(path), before);
        writer.updateFields(record, table.recordBytes(record), {{2, Variant(19.6)}, {3, Variant(7)}});
        EXPECT_EQ(writer.postCount(), 1);
        expectThrowsMentioning([&] { writer.updateFields(record, table.recordBytes(record), {{0, Variant("9")}}); },
                               {"Code", "TARIF.PX"});
    }
    EXPECT_EQ(testsupport::readAll(dir.filePath(QStringLiteral("TARIF.PX"))), index);
    const QByteArray after = testsupport::readAll(path);
    ASSERT_EQ(after.size(), before.size());
    const qint64 start = table.recordOffset(record);
    const ParadoxField &price = table.fields().at(2);
    const ParadoxField &qty = table.fields().at(3);
    for (int at : testsupport::differingOffsets(before, after)) {
        const bool inPrice = at >= start + price.offset && at < start + price.offset + price.size;
        const bool inQty = at >= start + qty.offset && at < start + qty.offset + qty.size;
        EXPECT_TRUE(inPrice || inQty || at == ChangeCounter) << "byte " << at;
    }
    EXPECT_EQ(quint8(after[ChangeCounter]), quint8(before[ChangeCounter] + 1));

    table.reload();
    const int found = table.findKey({Variant("101234")});
    EXPECT_EQ(found, record);
    EXPECT_DOUBLE_EQ(table.value(found, 2).toDouble(), 19.6);
    EXPECT_EQ(table.value(found, 3).toInt(), 7);
    EXPECT_EQ(table.value(found + 1, 3).toInt(), 1235);
}

TEST(ParadoxRecordWriter, RefusalsLeaveEveryFileAsItWas)
{
    QTemporaryDir dir;
    const QString path =
        copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"), {".DB", ".PX", ".X06", ".Y06", ".MB"});
    const std::map<QString, QByteArray> before = snapshot(dir.path());
    ParadoxTable table(path);
    const int record = table.findKey({Variant(3)});
    ASSERT_GE(record, 0);
    const QByteArray read = table.recordBytes(record);
    QByteArray stale = read;
    stale[table.fields().at(3).offset] = 'x';

    struct Case { const char *note; int record; QByteArray bytes; std::map<int, Variant> values; QStringList words; };
    const Case cases[] = {
        {"primary key", record, read, {{0, Variant(99)}}, {"CustNo", "CUSTOMER.PX"}},
        {"a refused field stops the others too", record, read, {{0, Variant(98)}, {3, Variant("a@b.fr")}, {5, Variant("Lyon")}},
         {"CustNo", "PX"}},
        {"record changed since it was read", record, stale, {{3, Variant("a@b.fr")}}, {"modifié par un autre"}},
        {"text longer than the field", record, read, {{4, Variant(QString(31, QLatin1Char('r')))}}, {"Street", "30"}},
        // Its new block never reaches the .MB file.
        {"a long memo into a record changed since it was read", record, stale, {{8, Variant(QString(500, QLatin1Char('m')))}},
         {"modifié par un autre"}},
        {"no such record", 20, read, {{3, Variant("a@b.fr")}}, {"21"}},
        {"no such field", record, read, {{10, Variant(1)}}, {"11"}},
    };
    ParadoxRecordWriter writer(table);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        expectThrowsMentioning([&] { writer.updateFields(c.record, c.bytes, c.values); },
                               c.words + QStringList{QStringLiteral("CUSTOMER")});
    }
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_EQ(writer.postCount(), 0);
}

TEST(ParadoxRecordWriter, FilesThatCannotBeWrittenAreRefusedAtOnce)
{
    QTemporaryDir dir;
    struct Case { const char *file; const char *word; };
    const Case cases[] = {
        {"encrypt/encrypted.db", "mot de passe"},
        {"db/AREACODES.PX", "index"},
        {"db/AREACODES.YG0", "index"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = testsupport::copyCorpusFile(QStringLiteral("paradox/") + QString::fromLatin1(c.file), dir.path());
        const QByteArray before = testsupport::readAll(path);
        // A protected table is refused as soon as it is opened without its password.
        expectThrowsMentioning([&] {
            const ParadoxTable table(path);
            ParadoxRecordWriter writer(table);
        }, {QString::fromLatin1(c.word)});
        EXPECT_EQ(testsupport::readAll(path), before);
    }
}

TEST(ParadoxRecordWriter, CorpusTablesWithSecondaryIndexesAreEditedOnACopy)
{
    QTemporaryDir dir;
    struct Case { const char *table; QStringList extensions; QList<Variant> key; int field; Variant value; };
    const Case cases[] = {
        // 2 KB blocks, memo file, single-field secondary index.
        {"CUSTOMER", {".DB", ".PX", ".X06", ".Y06", ".MB"}, {Variant(3)}, 3, Variant("nouvelle@adresse.fr")},
        // 16 KB blocks, code page 1252, composite secondary index (State, AC).
        {"AREACODES", {".DB", ".PX", ".XG0", ".YG0"}, {Variant("202")}, 2, Variant("Washington, Capitale fédérale")},
        // Cities of 214 lies across the file's first 4 KB page boundary (bytes 4042 to 4198): the
        // changed span is written across it in one piece.
        {"AREACODES", {".DB", ".PX", ".XG0", ".YG0"}, {Variant("214")}, 2,
         Variant("Dallas, Fort Worth et leurs banlieues (indicatifs 214, 972 et 469 superposés)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString path = copyCorpusTable(dir.path(), QString::fromLatin1(c.table), c.extensions);
        const std::map<QString, QByteArray> before = snapshot(dir.path());
        ParadoxTable table(path);
        const int record = table.findKey(c.key);
        ASSERT_GE(record, 0);
        ParadoxRecordWriter(table).updateFields(record, table.recordBytes(record), {{c.field, c.value}});

        const std::map<QString, QByteArray> after = snapshot(dir.path());
        for (const auto &[name, bytes] : before) {
            if (!name.endsWith(QLatin1String(".DB"))) {
                EXPECT_EQ(after.at(name), bytes) << name.toStdString();
            }
        }
        // In the header only the change counter moves, by one.
        const QByteArray &oldTable = before.at(QString::fromLatin1(c.table) + QStringLiteral(".DB"));
        const QByteArray &newTable = after.at(QString::fromLatin1(c.table) + QStringLiteral(".DB"));
        for (int at : testsupport::differingOffsets(oldTable.left(table.header().headerSize), newTable.left(table.header().headerSize)))
            EXPECT_EQ(at, ChangeCounter);
        EXPECT_EQ(quint8(newTable[ChangeCounter]), quint8(oldTable[ChangeCounter] + 1));
        table.reload();
        EXPECT_EQ(table.findKey(c.key), record);
        EXPECT_EQ(table.value(record, c.field).toString(), c.value.toString());
        const ParadoxTable original(testsupport::corpusDir() + QStringLiteral("/paradox/db/") + QString::fromLatin1(c.table)
                                    + QStringLiteral(".DB"));
        for (int r = 0; r < table.recordCount(); ++r) {
            if (r != record) {
                ASSERT_EQ(table.recordBytes(r), original.recordBytes(r)) << r;
            }
        }
    }
}

TEST(ParadoxRecordWriter, ATableInUseElsewhereIsNotWritten)
{
    QTemporaryDir dir;
    const QString path = writePriceTable(dir.path(), 50);
    ParadoxTable table(path);
    const QByteArray before = testsupport::readAll(path);
    const QString lockFile = dir.path() + QStringLiteral("/TARIF.LCK");

    // A lock file left behind by a program that ended holds no lock.
    testsupport::writeAll(lockFile, QByteArray(64, '\0'));
    EXPECT_FALSE(ParadoxLockCheck::isLockedByOther(lockFile));
    ParadoxRecordWriter(table).updateFields(5, table.recordBytes(5), {{3, Variant(1)}});
    table.reload();
    const QByteArray written = testsupport::readAll(path);
    ASSERT_NE(written, before);

    {
        const ForeignLock engine(lockFile);
        EXPECT_TRUE(ParadoxLockCheck::isLockedByOther(lockFile));
        expectThrowsMentioning([&] { ParadoxRecordWriter writer(table); }, {"TARIF", "TARIF.LCK", "autre programme"});
    }
    {
        // Taken while a writer is already open: its next post is refused.
        ParadoxRecordWriter writer(table);
        const ForeignLock engine(lockFile);
        expectThrowsMentioning([&] { writer.updateFields(6, table.recordBytes(6), {{3, Variant(2)}}); },
                               {"TARIF.LCK"});
    }
    {
        // Two writers never interleave: the second waits, then gives up.
        ParadoxRecordWriter first(table);
        expectThrowsMentioning([&] { ParadoxRecordWriter second(table); }, {"TARIF", "verrouillée"});
    }
    EXPECT_EQ(testsupport::readAll(path), written);
}

// A child posts to CUSTOMER without end and is killed at a random instant.
// Each post sets Street and Zip together ("Rue n", "n"), so a record cut in
// the middle of a post would show a Street that does not match its Zip.
TEST(ParadoxRecordWriter, AProcessKilledWhilePostingLeavesWholeRecords)
{
    QTemporaryDir dir;
    const QString path =
        copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"), {".DB", ".PX", ".X06", ".Y06", ".MB"});
    const std::map<QString, QByteArray> original = snapshot(dir.path());
    const ParadoxTable pristine(path);
    const int street = pristine.fieldIndex(QStringLiteral("Street"));
    const int zip = pristine.fieldIndex(QStringLiteral("Zip/Postal Code"));
    ASSERT_GE(street, 0);
    ASSERT_GE(zip, 0);

    std::mt19937 random(20261214);
    bool posted = false;
    for (int run = 0; run < 6; ++run) {
        ParadoxTable table(path);
        // The child tells when its first post is written: the kill falls
        // among posts however slowly a loaded machine starts it.
        testsupport::KilledChild child([&](testsupport::KilledChild::Progress &progress) {
            std::vector<QByteArray> current;
            for (int r = 0; r < table.recordCount(); ++r)
                current.push_back(table.recordBytes(r));
            std::mt19937 own(run);
            ParadoxRecordWriter writer(table);
            // Unflushed posts, written every few posts: a killed process
            // leaves what it wrote in the system's cache.
            writer.setSyncEachPost(false);
            for (int i = 0; i < 1000000; ++i) {
                if (i % 20 == 19)
                    writer.sync();
                const int r = int(own() % current.size());
                const int n = int(own() % 100000);
                current[size_t(r)] = writer.updateFields(
                    r, current[size_t(r)],
                    {{street, Variant(QStringLiteral("Rue %1").arg(n))}, {zip, Variant(QString::number(n))}});
                if (i == 0)
                    progress.report(0);
            }
        });
        const bool childPosted = child.waitForStep();
        ::usleep(useconds_t(random() % 300000));
        const testsupport::KilledChild::End end = child.kill();
        ASSERT_TRUE(childPosted) << "the child wrote no post";
        ASSERT_EQ(end, testsupport::KilledChild::End::Killed) << "the child ended before it was killed";

        const ParadoxTable after(path);
        ASSERT_EQ(after.recordCount(), pristine.recordCount());
        for (int r = 0; r < after.recordCount(); ++r) {
            const QString s = after.value(r, street).toString();
            const QString z = after.value(r, zip).toString();
            const bool old = s == pristine.value(r, street).toString() && z == pristine.value(r, zip).toString();
            posted = posted || !old;
            ASSERT_TRUE(old || s == QStringLiteral("Rue ") + z) << "run " << run << " record " << r << ": " << s.toStdString()
                                                                << " / " << z.toStdString();
            for (int f = 0; f < after.fieldCount(); ++f) {
                if (f != street && f != zip && !after.fields().at(f).isBlob()) {
                    ASSERT_EQ(after.rawValue(r, f), pristine.rawValue(r, f)) << "field " << f;
                }
            }
        }
    }
    EXPECT_TRUE(posted) << "no post was written before the kills";
    const std::map<QString, QByteArray> now = snapshot(dir.path());
    for (const auto &[name, bytes] : original) {
        if (name != QLatin1String("CUSTOMER.DB")) {
            EXPECT_EQ(now.at(name), bytes) << name.toStdString();
        }
    }
}

// The engine advances byte 0x2D of the table header by one for each change it
// writes (the index files keep copies of it that only index changes move);
// the other counters and the update time belong to changes of structure.
TEST(ParadoxRecordWriter, TheChangeCounterFollowsTheFileAndWraps)
{
    QTemporaryDir dir;
    const QString path = writePriceTable(dir.path(), 300);
    const QString indexPath = dir.filePath(QStringLiteral("TARIF.PX"));
    pokeByte(path, ChangeCounter, 254);
    const QByteArray before = testsupport::readAll(path);
    const QByteArray index = testsupport::readAll(indexPath);
    ParadoxTable table(path);
    const int headerSize = table.header().headerSize;
    {
        ParadoxRecordWriter writer(table);
        for (int r = 0; r < 3; ++r)
            writer.updateFields(r, table.recordBytes(r), {{3, Variant(1000 + r)}});
        EXPECT_EQ(quint8(testsupport::readAll(path)[ChangeCounter]), 1); // 254 + 3, modulo 256

        // Moved by someone else meanwhile: the next post goes on from there.
        pokeByte(path, ChangeCounter, 40);
        writer.updateFields(3, table.recordBytes(3), {{3, Variant(1003)}});
    }
    const QByteArray after = testsupport::readAll(path);
    EXPECT_EQ(quint8(after[ChangeCounter]), 41);
    for (int at : testsupport::differingOffsets(before.left(headerSize), after.left(headerSize)))
        EXPECT_EQ(at, ChangeCounter);
    EXPECT_EQ(testsupport::readAll(indexPath), index);
}

// The engine's lock files of the table's folder, crafted: whether a program
// holds them and which tables they name decide what is written.
TEST(ParadoxRecordWriter, EngineLockFilesOfTheFolderAreRead)
{
    struct Case
    {
        const char *note;
        const char *file;
        QByteArray bytes; // empty: a link to itself, which cannot be opened
        bool held;
        QStringList words; // of the refusal; empty: the post is written
    };
    const Case cases[] = {
        {"left behind naming the table", "PDOXUSRS.LCK", lockFileBytes({"TARIF.DB", "DUPONT"}), false, {}},
        {"left behind, older protocol", "TARIF.LCK", lockFileBytes({"TARIF"}), false, {}},
        {"held, naming the table", "PDOXUSRS.LCK", lockFileBytes({"CLIENT.DB", "TARIF.DB"}), true,
         {"ouverte par un autre utilisateur", "PDOXUSRS.LCK"}},
        {"held, naming it by a path in lower case", "PDOXUSRS.LCK",
         lockFileBytes({"\\\\SERVEUR\\DOSSIERS\\SOC1\\tarif"}), true, {"ouverte par un autre utilisateur"}},
        {"held, naming other tables only", "paradox.lck", lockFileBytes({"TARIFS.DB", "ATARIF.DB", "TARIF.PX"}),
         true, {"dossier", "utilisé par un autre programme", "paradox.lck"}},
        {"held, naming nothing readable", "PARADOX.LCK", QByteArray(256, '\x01'), true, {"dossier", "PARADOX.LCK"}},
        {"held, older protocol", "TARIF.LCK", QByteArray(64, '\0'), true, {"utilisée par un autre programme", "TARIF.LCK"}},
        {"cannot be opened", "PDOXUSRS.LCK", QByteArray(), false, {"ne peut pas être lu", "PDOXUSRS.LCK"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        QTemporaryDir dir;
        const QString path = writePriceTable(dir.path(), 20);
        const QString lockFile = dir.filePath(QString::fromLatin1(c.file));
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QFile::link(lockFile, lockFile));
        else
            testsupport::writeAll(lockFile, c.bytes);
        std::unique_ptr<ForeignLock> engine;
        if (c.held)
            engine = std::make_unique<ForeignLock>(lockFile);
        const QByteArray before = testsupport::readAll(path);
        const ParadoxTable table(path);
        const auto post = [&] { ParadoxRecordWriter(table).updateFields(2, table.recordBytes(2), {{3, Variant(77)}}); };
        if (c.words.isEmpty()) {
            post();
            EXPECT_NE(testsupport::readAll(path), before);
        } else {
            expectThrowsMentioning(post, c.words + QStringList{QStringLiteral("TARIF"), QStringLiteral("rien n'a été écrit")});
            EXPECT_EQ(testsupport::readAll(path), before);
        }
    }
}

TEST(ParadoxRecordWriter, ALockFileThatAppearsDuringASessionStopsTheNextPost)
{
    QTemporaryDir dir;
    const QString path = writePriceTable(dir.path(), 20);
    const ParadoxTable table(path);
    ParadoxRecordWriter writer(table);
    writer.updateFields(1, table.recordBytes(1), {{3, Variant(5)}});
    const QString lockFile = dir.filePath(QStringLiteral("PDOXUSRS.LCK"));
    testsupport::writeAll(lockFile, lockFileBytes({"TARIF.DB"}));
    const QByteArray before = testsupport::readAll(path);
    {
        const ForeignLock engine(lockFile);
        expectThrowsMentioning([&] { writer.updateFields(2, table.recordBytes(2), {{3, Variant(6)}}); },
                               {"ouverte par un autre utilisateur"});
        EXPECT_EQ(testsupport::readAll(path), before);
    }
    // Released (the other program ended): the file left behind is ignored.
    writer.updateFields(2, table.recordBytes(2), {{3, Variant(6)}});
    EXPECT_EQ(ParadoxTable(path).value(2, 3).toInt(), 6);
}

// A run of unflushed posts reads the lock files once in LockCheckInterval
// posts: a program that starts using the table meanwhile stops the run
// within that many posts, and a new session at its first post.
TEST(ParadoxRecordWriter, ALockTakenDuringAnUnflushedRunStopsItWithinTheInterval)
{
    QTemporaryDir dir;
    const int rows = 2 * ParadoxRecordWriter::LockCheckInterval + 10;
    const QString path = writePriceTable(dir.path(), rows);
    const ParadoxTable table(path);
    ParadoxRecordWriter writer(table);
    writer.setSyncEachPost(false);
    writer.updateFields(0, table.recordBytes(0), {{3, Variant(-1)}});
    const QString lockFile = dir.filePath(QStringLiteral("PDOXUSRS.LCK"));
    testsupport::writeAll(lockFile, lockFileBytes({"TARIF.DB"}));
    const ForeignLock engine(lockFile);

    int written = 0;
    bool refused = false;
    for (int r = 1; r < rows && !refused; ++r) {
        const QByteArray before = testsupport::readAll(path);
        try {
            writer.updateFields(r, table.recordBytes(r), {{3, Variant(-1)}});
            ++written;
        } catch (const EDatabaseError &e) {
            refused = true;
            EXPECT_TRUE(e.Message().contains(QStringLiteral("ouverte par un autre utilisateur"))) << e.Message().toStdString();
            EXPECT_EQ(testsupport::readAll(path), before);
        }
    }
    EXPECT_TRUE(refused);
    EXPECT_LT(written, ParadoxRecordWriter::LockCheckInterval);

    writer.endSession();
    EXPECT_FALSE(writer.inSession());
    const QByteArray before = testsupport::readAll(path);
    expectThrowsMentioning([&] { writer.updateFields(rows - 1, table.recordBytes(rows - 1), {{3, Variant(-1)}}); },
                           {"ouverte par un autre utilisateur"});
    EXPECT_EQ(testsupport::readAll(path), before);
}

// A lock seen during a run of unflushed posts: the posts held are
// abandoned, whole, and nothing more reaches the file, whichever lock file
// and whichever kind of lock.
TEST(ParadoxRecordWriter, ALockSeenAbandonsThePostsHeldAndWritesNothingMore)
{
    struct Case
    {
        const char *file;
        ForeignFileLock::Kind kind;
        const char *words;
    };
    const Case cases[] = {
        {"PDOXUSRS.LCK", ForeignFileLock::Record, "ouverte par un autre utilisateur"},
        {"PDOXUSRS.LCK", ForeignFileLock::FlockShared, "ouverte par un autre utilisateur"},
        {"TARIF.LCK", ForeignFileLock::Record, "utilisée par un autre programme"},
        {"TARIF.LCK", ForeignFileLock::FlockExclusive, "utilisée par un autre programme"},
        {"TARIF.LCK", ForeignFileLock::FlockShared, "utilisée par un autre programme"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.kind));
        QTemporaryDir dir;
        const QString path = writePriceTable(dir.path(), 60);
        const QString lockFile = dir.filePath(QString::fromLatin1(c.file));
        testsupport::writeAll(lockFile, lockFileBytes({"TARIF.DB"}));
        const QByteArray before = testsupport::readAll(path);
        const ParadoxTable table(path);
        {
            ParadoxRecordWriter writer(table);
            writer.setSyncEachPost(false);
            for (int r = 0; r < 30; ++r)
                writer.updateFields(r, table.recordBytes(r), {{3, Variant(-r - 1)}});
            ASSERT_EQ(testsupport::readAll(path), before); // held, not yet written
            const ForeignFileLock engine(lockFile, c.kind);
            expectThrowsMentioning([&] { writer.sync(); },
                                   {QString::fromUtf8(c.words), QStringLiteral("rien n'a été écrit dans cette table")});
            EXPECT_EQ(writer.lostPostCount(), 30);
            EXPECT_EQ(writer.postCount(), 0);
            writer.endSession(); // nothing left to flush
        }
        EXPECT_EQ(testsupport::readAll(path), before); // the writer's end wrote nothing either
    }
}

// The dataset over the table does not pretend that abandoned posts were
// written: its rows show what the file holds.
TEST(ParadoxRecordWriter, ATableWhoseBatchWasAbandonedShowsWhatTheFileHolds)
{
    QTemporaryDir dir;
    const QString path = writePriceTable(dir.path(), 20);
    const QString lockFile = dir.filePath(QStringLiteral("PDOXUSRS.LCK"));
    const QByteArray before = testsupport::readAll(path);
    TTable table;
    table.SetDatabaseName(dir.path());
    table.SetTableName(QStringLiteral("TARIF"));
    table.Open();
    table.CheckWritable();
    table.BeginPostBatch();
    for (table.First(); !table.Eof(); table.Next()) {
        table.Edit();
        table.FieldByName(QStringLiteral("Qty"))->SetAsInteger(-1);
        table.Post();
    }
    EXPECT_EQ(table.PostCount(), 20);
    {
        const ForeignFileLock engine(lockFile, ForeignFileLock::FlockExclusive);
        EXPECT_THROW(table.EndPostBatch(), EDatabaseError);
        EXPECT_THROW(table.CheckWritable(), EDatabaseError);
    }
    EXPECT_EQ(testsupport::readAll(path), before);
    EXPECT_EQ(table.PostCount(), 0);
    int r = 0;
    for (table.First(); !table.Eof(); table.Next(), ++r)
        EXPECT_EQ(table.FieldByName(QStringLiteral("Qty"))->AsInteger(), r);
    table.Close();
    EXPECT_EQ(testsupport::readAll(path), before);
}

// A file nobody may write (the read-only attribute) is refused before any
// byte changes, whoever runs the program.
TEST(ParadoxRecordWriter, AReadOnlyTableIsRefused)
{
    QTemporaryDir dir;
    const QString path = writePriceTable(dir.path(), 5);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = testsupport::readAll(path);
    const ParadoxTable table(path);
    expectThrowsMentioning([&] { ParadoxRecordWriter(table).updateFields(1, table.recordBytes(1), {{3, Variant(9)}}); },
                           {QStringLiteral("TARIF"), QStringLiteral("lecture seule")});
    EXPECT_EQ(testsupport::readAll(path), before);
}

// Unflushed posts in sessions: the posts and their count reach the file at
// the flush; the block copy that spares a read per post follows the
// writer's own posts and is dropped when the session ends, so that a change
// made between two sessions is seen.
TEST(ParadoxRecordWriter, UnflushedPostsInSessionsCountAndCheckEveryPost)
{
    QTemporaryDir dir;
    const QString path = writePriceTable(dir.path(), 40);
    pokeByte(path, ChangeCounter, 250);
    const QByteArray original = testsupport::readAll(path);
    const ParadoxTable table(path);
    const auto counter = [&] { return quint8(testsupport::readAll(path)[ChangeCounter]); };
    ParadoxRecordWriter writer(table);
    writer.setSyncEachPost(false);

    QByteArray record1 = writer.updateFields(1, table.recordBytes(1), {{2, Variant(10.5)}});
    // Again on the same record: from what the first post wrote, not from what was read before it.
    record1 = writer.updateFields(1, record1, {{3, Variant(8)}});
    expectThrowsMentioning([&] { writer.updateFields(1, table.recordBytes(1), {{3, Variant(9)}}); },
                           {"modifié par un autre utilisateur", "rien n'a été écrit"});
    for (int r = 2; r < 10; ++r)
        writer.updateFields(r, table.recordBytes(r), {{3, Variant(-r)}});
    EXPECT_EQ(testsupport::readAll(path), original);
    writer.sync();
    EXPECT_EQ(counter(), 4); // 250 + 10 posts, modulo 256
    writer.updateFields(10, table.recordBytes(10), {{3, Variant(-10)}});
    EXPECT_EQ(counter(), 4);
    writer.endSession();
    EXPECT_EQ(counter(), 5);

    // Between two sessions another writer may write.
    ParadoxRecordWriter(table).updateFields(11, table.recordBytes(11), {{3, Variant(111)}});
    EXPECT_EQ(counter(), 6);
    expectThrowsMentioning([&] { writer.updateFields(11, table.recordBytes(11), {{3, Variant(-11)}}); },
                           {"modifié par un autre utilisateur"});
    EXPECT_TRUE(writer.inSession());
    writer.updateFields(12, table.recordBytes(12), {{3, Variant(-12)}});
    writer.endSession();
    EXPECT_EQ(counter(), 7);

    const ParadoxTable after(path);
    EXPECT_EQ(after.recordBytes(1), record1);
    EXPECT_EQ(after.value(1, 2).toDouble(), 10.5);
    EXPECT_EQ(after.value(1, 3).toInt(), 8);
    EXPECT_EQ(after.value(11, 3).toInt(), 111);
    for (int r : {2, 9, 10, 12})
        EXPECT_EQ(after.value(r, 3).toInt(), -r) << r;
    const QByteArray now = testsupport::readAll(path);
    const int headerSize = table.header().headerSize;
    for (int at : testsupport::differingOffsets(original.left(headerSize), now.left(headerSize)))
        EXPECT_EQ(at, ChangeCounter);
}

// Posts held in a block copy replace only their own changed bytes when the
// block is written: what another program wrote meanwhile around them, in the
// same records or between them, stays.
TEST(ParadoxRecordWriter, HeldPostsKeepAnotherProgramsChangesAroundThem)
{
    QTemporaryDir dir;
    const QString path = writePriceTable(dir.path(), 40);
    const ParadoxTable table(path);
    const int nameOffset = table.fields().at(1).offset;
    ParadoxRecordWriter writer(table);
    writer.setSyncEachPost(false);
    writer.updateFields(1, table.recordBytes(1), {{3, Variant(-1)}});
    writer.updateFields(3, table.recordBytes(3), {{3, Variant(-3)}});
    for (int r : {1, 2, 3}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(table.recordOffset(r) + nameOffset));
        ASSERT_EQ(file.write((QByteArray("Autre ") + QByteArray::number(r)).leftJustified(20, '\0')), 20);
    }
    writer.sync();

    const ParadoxTable after(path);
    for (int r : {1, 2, 3})
        EXPECT_EQ(after.value(r, 1).toString(), QStringLiteral("Autre %1").arg(r)) << r;
    EXPECT_EQ(after.value(1, 3).toInt(), -1);
    EXPECT_EQ(after.value(2, 3).toInt(), 2);
    EXPECT_EQ(after.value(3, 3).toInt(), -3);
}

// An unflushed run that goes back and forth between blocks far apart, as a
// run in key order does over a file that is not: each post compares with the
// record as this writer last wrote it, whichever blocks were read back in
// between, and a read made before the writer's own post is refused.
TEST(ParadoxRecordWriter, AnUnflushedRunBackAndForthBetweenBlocksComparesWithItsOwnWrites)
{
    QTemporaryDir dir;
    const int rows = 40000;
    const QString path = writePriceTable(dir.path(), rows);
    const ParadoxTable table(path);
    const ParadoxHeader &h = table.header();
    const auto blockOf = [&](int record) { return int((table.recordOffset(record) - h.headerSize) / h.blockSize); };
    std::map<int, int> firstOfBlock;
    for (int r = rows - 1; r >= 0; --r)
        firstOfBlock[blockOf(r)] = r;
    ASSERT_GT(firstOfBlock.size(), 700u);

    ParadoxRecordWriter writer(table);
    writer.setSyncEachPost(false);
    std::map<int, QByteArray> current; // record -> as this writer last wrote it
    std::map<int, int> expected;        // record -> Qty
    const int blocks[] = {0, 256, 512, 1, 257, 0, 512, 300, 44, 556};
    for (int round = 1; round <= 3; ++round) {
        for (const int b : blocks) {
            const int r = firstOfBlock.at(b) + round;
            const int qty = -(round * 1000 + b);
            const QByteArray read = current.count(r) ? current[r] : table.recordBytes(r);
            current[r] = writer.updateFields(r, read, {{3, Variant(qty)}});
            expected[r] = qty;
        }
        // The record of block 0 posted in round 1, read before that post.
        const int first = firstOfBlock.at(0) + 1;
        expectThrowsMentioning([&] { writer.updateFields(first, table.recordBytes(first), {{3, Variant(77777)}}); },
                               {"modifié par un autre utilisateur"});
    }
    writer.endSession();

    const ParadoxTable after(path);
    int changed = 0;
    for (int r = 0; r < rows; ++r) {
        const auto it = expected.find(r);
        if (it == expected.end()) {
            ASSERT_EQ(after.recordBytes(r), table.recordBytes(r)) << r;
            continue;
        }
        ++changed;
        EXPECT_EQ(after.value(r, 3).toInt(), it->second) << r;
        EXPECT_EQ(after.recordBytes(r), current[r]) << r;
    }
    EXPECT_EQ(changed, int(expected.size()));
}

// An unflushed run over every record in no order at all, as an update in key
// order does over a table whose rows are not: it comes back to blocks it gave
// up again and again, which widens the block copies (the posts held are
// written first). Every post still lands once, with its own bytes only, the
// counter moves by the posts, and a read made before the writer's own post
// is still refused.
TEST(ParadoxRecordWriter, AnUnflushedRunAllOverTheFileWritesEachPostOnce)
{
    QTemporaryDir dir;
    const int rows = 40000;
    const QString path = writePriceTable(dir.path(), rows);
    pokeByte(path, ChangeCounter, 7);
    const QByteArray original = testsupport::readAll(path);
    const ParadoxTable table(path);
    std::vector<int> order(rows);
    for (int r = 0; r < rows; ++r)
        order[size_t(r)] = r;
    std::shuffle(order.begin(), order.end(), std::mt19937(54));

    ParadoxRecordWriter writer(table);
    writer.setSyncEachPost(false);
    std::map<int, QByteArray> posted;
    int posts = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const int r = order[i];
        if (r % 5 == 0)
            continue; // left as it is
        posted[r] = writer.updateFields(r, table.recordBytes(r), {{3, Variant(-r)}});
        ++posts;
        if (i == order.size() / 2) {
            // Posted first, before the copies were widened: its read is now stale.
            const int first = *std::find_if(order.begin(), order.end(), [](int x) { return x % 5 != 0; });
            expectThrowsMentioning([&] { writer.updateFields(first, table.recordBytes(first), {{3, Variant(1)}}); },
                                   {"modifié par un autre utilisateur"});
        }
    }
    // Twice on some records: from what the first post wrote.
    for (int r = 1; r < rows; r += 997) {
        if (!posted.count(r))
            continue;
        posted[r] = writer.updateFields(r, posted[r], {{2, Variant(0.5 + r)}});
        ++posts;
    }
    writer.endSession();

    const ParadoxTable after(path);
    for (int r = 0; r < rows; ++r) {
        const auto it = posted.find(r);
        ASSERT_EQ(after.recordBytes(r), it == posted.end() ? table.recordBytes(r) : it->second) << r;
    }
    const QByteArray now = testsupport::readAll(path);
    EXPECT_EQ(quint8(now[ChangeCounter]), quint8((7 + posts) % 256));
    const int headerSize = table.header().headerSize;
    for (int at : testsupport::differingOffsets(original.left(headerSize), now.left(headerSize)))
        EXPECT_EQ(at, ChangeCounter);
    EXPECT_EQ(writer.postCount(), posts);
}

// A primary index damaged on the disk (zeroed bytes, cut short) or missing
// refuses the first post: nothing is written beside it, and the message says
// so, in the error log too. (A secondary one cut short is rebuilt by the
// writer instead.)
TEST(ParadoxRecordWriter, ADamagedIndexRefusesTheWriterBeforeAnyWrite)
{
    struct Case
    {
        const char *note;
        const char *suffix; // of the damaged file
        std::function<QByteArray(const QByteArray &)> damage; // none: the file is removed
    };
    const auto zeroed = [](qint64 at) {
        return [at](const QByteArray &bytes) { return bytes.left(at) + QByteArray(64, '\0') + bytes.mid(at + 64); };
    };
    const auto halved = [](const QByteArray &bytes) { return bytes.left(bytes.size() / 2); };
    const Case cases[] = {
        {".PX header zeroed", ".PX", zeroed(0)},
        {".PX entries zeroed", ".PX", zeroed(0x800)},
        {".PX cut in half", ".PX", halved},
        {".PX missing", ".PX", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        QTemporaryDir dir;
        const QString path = writePriceTable(dir.path(), 3000);
        ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Name")});
        const QString damaged = dir.filePath(QStringLiteral("TARIF") + QLatin1String(c.suffix));
        ASSERT_TRUE(QFile::exists(damaged));
        if (c.damage)
            testsupport::writeAll(damaged, c.damage(testsupport::readAll(damaged)));
        else
            ASSERT_TRUE(QFile::remove(damaged));
        const std::map<QString, QByteArray> before = snapshot(dir.path());

        DiagnosticLogCapture log;
        ParadoxTable table(path);
        expectThrowsMentioning(
            [&] {
                ParadoxRecordWriter writer(table);
                writer.updateFields(0, table.recordBytes(0), {{1, Variant("Renommé")}});
            },
            {QStringLiteral("TARIF") + QLatin1String(c.suffix), QStringLiteral("rien n'a été écrit")});
        EXPECT_EQ(snapshot(dir.path()), before);
        ASSERT_EQ(log.notices.size(), 1);
        EXPECT_TRUE(log.notices.at(0).contains(QStringLiteral("TARIF") + QLatin1String(c.suffix)))
            << log.notices.at(0).toStdString();
    }
}

// Posts written in place: which bytes change, what is refused before any
// byte changes, and what a process killed in the middle of posting leaves.
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "platform/paradox/ParadoxLockCheck.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int ChangeCounter = 0x2D;

// Every file of a folder by name, to compare a folder before and after.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(dir).entryList(QDir::Files))
        files[name] = testsupport::readAll(dir + QLatin1Char('/') + name);
    return files;
}

// Offsets at which two byte arrays of the same size differ.
// Copies corpus files (db/NAME.*) into dir; returns the table's path.
QString copyCorpusTable(const QString &dir, const QString &name, const QStringList &extensions)
{
    for (const QString &ext : extensions)
        testsupport::copyCorpusFile(QStringLiteral("paradox/db/") + name + ext, dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".DB");
}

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
        {"secondary index on City", record, read, {{5, Variant("Paris")}}, {"City", "CUSTOMER.X06"}},
        {"a refused field stops the others too", record, read, {{3, Variant("a@b.fr")}, {5, Variant("Lyon")}},
         {"X06"}},
        {"record changed since it was read", record, stale, {{3, Variant("a@b.fr")}}, {"modifié par un autre"}},
        {"text longer than the field", record, read, {{4, Variant(QString(31, QLatin1Char('r')))}}, {"Street", "30"}},
        {"memo", record, read, {{8, Variant("texte")}}, {"Comments"}},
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
        const ParadoxTable table(path);
        expectThrowsMentioning([&] { ParadoxRecordWriter writer(table); }, {QString::fromLatin1(c.word)});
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
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::vector<QByteArray> current;
            for (int r = 0; r < table.recordCount(); ++r)
                current.push_back(table.recordBytes(r));
            std::mt19937 own(run);
            ParadoxRecordWriter writer(table);
            for (int i = 0; i < 1000000; ++i) {
                const int r = int(own() % current.size());
                const int n = int(own() % 100000);
                current[size_t(r)] = writer.updateFields(
                    r, current[size_t(r)],
                    {{street, Variant(QStringLiteral("Rue %1").arg(n))}, {zip, Variant(QString::number(n))}});
            }
            ::_exit(0);
        }
        // A forked child needs some tens of milliseconds before its first post.
        ::usleep(useconds_t(150000 + random() % 450000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before it was killed";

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

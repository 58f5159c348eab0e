// Damaged, truncated or missing files: a table whose header cannot be read
// gives an EDatabaseError that names the file; a damaged block chain is read
// up to the damage, said where, and never written. Never a crash, a hang or
// a wrong read.
#include "DiagnosticLogCapture.h"
#include "ParadoxReadEverything.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

void putU16(QByteArray &bytes, int offset, int value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char((value >> 8) & 0xFF);
}

class ParadoxDamagedFile : public ::testing::Test
{
protected:
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        testsupport::writeAll(path, bytes);
        return path;
    }

    // The error raised by opening the table and reading all of it; empty when none.
    QString errorOf(const QString &path)
    {
        try {
            readEverything(ParadoxTable(path));
        } catch (const EDatabaseError &e) {
            return e.Message();
        }
        return {};
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ParadoxDamagedFile, TableFilesThatLie)
{
    // CUSTOMER.DB: 2 KB header, 2 KB blocks, 4 blocks chained 1-2-3-4.
    const QByteArray customer = testsupport::readAll(testsupport::corpusParadoxFile(QStringLiteral("db/CUSTOMER.DB")));
    ASSERT_EQ(customer.size(), 10240);
    struct Case { const char *name; std::function<void(QByteArray &)> damage; const char *reason; };
    const Case cases[] = {
        {"empty", [](QByteArray &b) { b.clear(); }, "vide"},
        {"header cut", [](QByteArray &b) { b.truncate(40); }, "tronqué"},
        {"header longer than the file", [](QByteArray &b) { b.truncate(1000); }, "taille d'en-tête"},
        {"block size 0", [](QByteArray &b) { b[5] = 0; }, "taille de bloc"},
        {"no field", [](QByteArray &b) { putU16(b, 0x21, 0); }, "nombre de champs"},
        {"more key fields than fields", [](QByteArray &b) { putU16(b, 0x23, 11); }, "champs clés"},
        {"unknown field type", [](QByteArray &b) { b[0x78] = 0x07; }, "définition du champ 1"},
        {"record size against fields", [](QByteArray &b) { putU16(b, 0x00, 100); }, "taille d'enregistrement"},
        {"field names without end", [](QByteArray &b) { b.replace(0x1B0, 0x650, QByteArray(0x650, 'x')); }, "noms de champs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = customer;
        c.damage(bytes);
        const QString path = put(QStringLiteral("CUSTOMER.DB"), bytes);
        const QString message = errorOf(path);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}

// A damaged chain of data blocks: the whole records before the damage are
// read, the damage is said (to the caller and to the error log), and a post
// is refused before any byte changes.
TEST_F(ParadoxDamagedFile, DamagedBlocksAreReadUpToTheDamageAndNeverWritten)
{
    // CUSTOMER.DB: 2 KB header, 2 KB blocks of 5 records of 394 bytes,
    // 20 records in 4 blocks chained 1-2-3-4.
    const QByteArray customer = testsupport::readAll(testsupport::corpusParadoxFile(QStringLiteral("db/CUSTOMER.DB")));
    const auto putU32 = [](QByteArray &b, int offset, int value) {
        putU16(b, offset, value & 0xFFFF);
        putU16(b, offset + 2, value >> 16);
    };
    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> damage;
        int rows;           // read before the damage; -1: the table cannot be read
        const char *reason; // of the damage, or of the refusal
    };
    const Case cases[] = {
        {"cut inside the last block", [](QByteArray &b) { b.truncate(2048 + 3 * 2048 + 6 + 2 * 394 + 100); }, 17,
         "le bloc 4 est coupé par la fin du fichier"},
        {"cut inside the first block's records", [](QByteArray &b) { b.truncate(2048 + 100); }, 0,
         "le bloc 1 est coupé par la fin du fichier"},
        {"cut inside the header", [](QByteArray &b) { b.truncate(1000); }, -1, "taille d'en-tête"},
        {"a block pointing to itself", [](QByteArray &b) { putU16(b, 2048 + 2048, 2); }, 10,
         "la chaîne des blocs boucle sur le bloc 2"},
        {"a chain looping back to the start", [](QByteArray &b) { putU16(b, 2048 + 3 * 2048, 1); }, 20,
         "la chaîne des blocs boucle sur le bloc 1"},
        {"a block number past the end", [](QByteArray &b) { putU16(b, 2048, 200); }, 5, "le bloc 200 est hors du fichier"},
        {"a first block past the end", [](QByteArray &b) { putU16(b, 0x0E, 9); }, 0, "le bloc 9 est hors du fichier"},
        {"a block holding more than fits", [](QByteArray &b) { putU16(b, 2048 + 2048 + 4, 0x7FF0 - 0x7FF0 % 394); }, 5,
         "le bloc 2 annonce un nombre d'enregistrements incohérent"},
        {"a record count too large", [&](QByteArray &b) { putU32(b, 0x06, 25); }, 20,
         "l'en-tête annonce 25 enregistrements, ses blocs en contiennent 20"},
        {"a record count too small", [&](QByteArray &b) { putU32(b, 0x06, 12); }, 20,
         "l'en-tête annonce 12 enregistrements, ses blocs en contiennent 20"},
    };
    testsupport::copyCorpusFile(QStringLiteral("paradox/db/CUSTOMER.MB"), dir.path());
    const ParadoxTable sound(testsupport::corpusParadoxFile(QStringLiteral("db/CUSTOMER.DB")));
    ASSERT_TRUE(sound.damage().isEmpty());
    ASSERT_EQ(sound.recordCount(), 20);
    DiagnosticLogCapture capture;
    QStringList &logged = capture.notices;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        QByteArray bytes = customer;
        c.damage(bytes);
        const QString path = put(QStringLiteral("CUSTOMER.DB"), bytes);
        const QString reason = QString::fromUtf8(c.reason);
        if (c.rows < 0) {
            const QString message = errorOf(path);
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
            EXPECT_TRUE(message.contains(reason)) << message.toStdString();
            continue;
        }
        const ParadoxTable table(path);
        EXPECT_EQ(table.damage(), reason);
        ASSERT_EQ(table.recordCount(), c.rows);
        for (int r = 0; r < c.rows; ++r) // the rows read are the sound table's, in order
            EXPECT_EQ(table.recordBytes(r), sound.recordBytes(r)) << r;
        readEverything(table);
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged.first().contains(QDir::toNativeSeparators(path))) << logged.first().toStdString();
        EXPECT_TRUE(logged.first().contains(reason)) << logged.first().toStdString();
        EXPECT_TRUE(logged.first().contains(QStringLiteral("%1 enregistrements lus").arg(c.rows)))
            << logged.first().toStdString();

        // The first record read (the table's first when none was) changes its name.
        try {
            ParadoxRecordWriter writer(table);
            writer.updateFields(0, c.rows > 0 ? table.recordBytes(0) : sound.recordBytes(0), {{1, Variant("Zoé")}});
            ADD_FAILURE() << "a damaged table was written";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(path))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("endommagée"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(reason)) << e.Message().toStdString();
        }
        EXPECT_EQ(testsupport::readAll(path), bytes);

        // Walked as read, the same rows, then the same damage, logged once the walk reaches it.
        logged.clear();
        const ParadoxTable asRead(path, {}, ParadoxTable::Walk::AsRead);
        int r = 0;
        for (; asRead.hasRecord(r); ++r) {
            if (r == 0)
                EXPECT_TRUE(logged.isEmpty());
            EXPECT_EQ(asRead.recordBytes(r), sound.recordBytes(r)) << r;
        }
        EXPECT_EQ(r, c.rows);
        ASSERT_EQ(logged.size(), 1);
        EXPECT_TRUE(logged.first().contains(reason)) << logged.first().toStdString();
        EXPECT_EQ(asRead.damage(), reason);
        EXPECT_EQ(asRead.recordCount(), c.rows);
        EXPECT_EQ(logged.size(), 1);
    }
}

TEST_F(ParadoxDamagedFile, MemoFilesThatLie)
{
    // CUSTOMER row 4's memo fills a block of its own at 0x2000 in the .MB;
    // rows 2, 3 and 5 share sub-allocated blocks; row 1's fits in the record.
    testsupport::copyCorpusFile(QStringLiteral("paradox/db/CUSTOMER.DB"), dir.path());
    const QByteArray mb = testsupport::readAll(testsupport::corpusParadoxFile(QStringLiteral("db/CUSTOMER.MB")));
    struct Case { const char *name; std::function<void(QByteArray &)> damage; int record; const char *reason; };
    const Case cases[] = {
        {"empty", [](QByteArray &b) { b.clear(); }, 1, "hors du fichier"},
        {"cut after the header block", [](QByteArray &b) { b.truncate(4096); }, 1, "hors du fichier"},
        {"single block cut short", [](QByteArray &b) { b.truncate(b.indexOf("\r\n") + 100); }, 3, "endommagé"},
        {"wrong block type", [](QByteArray &b) { b.fill('\x04'); }, 1, "de type"},
    };
    const int comments = 8;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = mb;
        c.damage(bytes);
        const QString path = put(QStringLiteral("CUSTOMER.MB"), bytes);
        const ParadoxTable table(dir.path(), QStringLiteral("CUSTOMER"));
        EXPECT_EQ(table.value(0, comments).toString().size(), 32); // in the record: no need of the .MB
        try {
            table.value(c.record, comments);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(path))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.reason))) << e.Message().toStdString();
        }
    }
}

TEST_F(ParadoxDamagedFile, MissingFilesAreNamed)
{
    struct Case { std::function<void()> open; const char *named; };
    const Case cases[] = {
        {[&] { ParadoxTable(dir.path(), QStringLiteral("TVA")); }, "TVA.db"},
        {[&] { ParadoxTable(dir.filePath(QStringLiteral("Socie.db"))); }, "Socie.db"},
        {[&] {
             testsupport::copyCorpusFile(QStringLiteral("paradox/fields/memo.db"), dir.path());
             const ParadoxTable table(dir.filePath(QStringLiteral("memo.db")));
             EXPECT_EQ(table.value(1, 1).toString(), QLatin1String("01234567890\n")); // fits in the record
             table.value(0, 1);
         },
         "memo.mb"},
    };
    for (const Case &c : cases) {
        try {
            c.open();
            ADD_FAILURE() << c.named << ": no error";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.named))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("introuvable"))) << e.Message().toStdString();
        }
    }
}

// Corpus files with random damage, under AddressSanitizer: every outcome is
// either a read or an EDatabaseError. Fixed seed, so a failure repeats.
TEST_F(ParadoxDamagedFile, FuzzedCorpusFiles)
{
    QStringList tables;
    QDirIterator it(testsupport::corpusParadoxFile(QString()), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("db") || suffix == QLatin1String("px") || suffix.startsWith(QLatin1Char('x')))
            tables << path;
    }
    tables.sort();
    ASSERT_GE(tables.size(), 30);

    std::mt19937 random(20261214);
    auto below = [&](qint64 n) { return n <= 0 ? 0 : qint64(random() % quint64(n)); };
    int errors = 0, reads = 0;
    for (const QString &source : tables) {
        const QFileInfo info(source);
        const QByteArray original = testsupport::readAll(source);
        const QString mbSource = info.absoluteDir().filePath(info.completeBaseName() + QLatin1String(".mb"));
        const QString mbSourceUpper = info.absoluteDir().filePath(info.completeBaseName() + QLatin1String(".MB"));
        const bool withMemos = info.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0;
        const QByteArray mbOriginal =
            withMemos ? testsupport::readAll(QFileInfo::exists(mbSource) ? mbSource : mbSourceUpper) : QByteArray();
        // The table's secondary index files go along unchanged.
        const QString folder = QDir(testsupport::corpusDir()).relativeFilePath(info.absolutePath());
        const QStringList indexFiles =
            withMemos ? info.absoluteDir().entryList({info.completeBaseName() + QLatin1String(".X*")}) : QStringList();
        for (const QString &index : indexFiles)
            testsupport::copyCorpusFile(folder + QLatin1Char('/') + index, dir.path());
        // Fewer rounds where a large memo file is rewritten and decrypted each time.
        const int rounds = mbOriginal.size() > 100000 ? 4 : 12;
        for (int round = 0; round < rounds; ++round) {
            QByteArray bytes = original;
            QByteArray mb = mbOriginal;
            QByteArray &target = (!mb.isEmpty() && round % 4 == 3) ? mb : bytes;
            switch (round % 3) {
            case 0: // a few bytes of the header or the first block
                for (int i = 0, n = 1 + int(below(8)); i < n && !target.isEmpty(); ++i)
                    target[below(std::min<qint64>(target.size(), 0x900))] = char(random());
                break;
            case 1: // anywhere
                for (int i = 0, n = 1 + int(below(16)); i < n && !target.isEmpty(); ++i)
                    target[below(target.size())] = char(random());
                break;
            default: // cut
                target.truncate(below(target.size()));
                break;
            }
            const QString path = put(info.fileName(), bytes);
            if (!mbOriginal.isEmpty())
                put(info.completeBaseName() + QLatin1String(".mb"), mb);
            try {
                readEverything(ParadoxTable(path));
                ++reads;
            } catch (const EDatabaseError &e) {
                ++errors;
                EXPECT_FALSE(e.Message().isEmpty());
            }
            QFile::remove(path);
        }
    }
    // Both outcomes occur: the damage is neither always harmless nor always fatal.
    EXPECT_GT(errors, 0);
    EXPECT_GT(reads, 0);
}

TEST_F(ParadoxDamagedFile, FailedReloadKeepsWhatWasRead)
{
    const QString path = testsupport::copyCorpusFile(QStringLiteral("paradox/db/CUSTOMER.DB"), dir.path());
    ParadoxTable table(path);
    const Variant lastCustNo = table.value(19, 0);
    QByteArray bytes = testsupport::readAll(path);
    for (const int cut : {1000, 10}) {
        SCOPED_TRACE(cut);
        put(QStringLiteral("CUSTOMER.DB"), bytes.left(cut));
        EXPECT_THROW(table.reload(), EDatabaseError);
        EXPECT_EQ(table.recordCount(), 20);
        EXPECT_TRUE(table.value(19, 0) == lastCustNo);
        EXPECT_EQ(table.findKey({Variant(3)}), 2);
    }
    // A sound file reads again, changes included: the last record's first
    // name, in block 4, becomes "Zoé".
    const qint64 offset = table.recordOffset(19) + table.fields().at(1).offset;
    bytes.replace(offset, 4, QByteArray("Zo\xE9\0", 4));
    put(QStringLiteral("CUSTOMER.DB"), bytes);
    table.reload();
    EXPECT_EQ(table.value(19, 1).toString(), QString::fromUtf8("Zoé"));
}

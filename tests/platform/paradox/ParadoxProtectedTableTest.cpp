// Tables protected by a password: written with the right password, block by
// block, and refused without it.
#include "PxlibDocument.h"
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "platform/paradox/ParadoxCipher.h"
#include "platform/paradox/ParadoxIndexBlocks.h"
#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TSession.h"
#include "platform/paradox/TTable.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int ProtectedChangeCounter = 0x2D;

// What opens the tables below.
const QStringList ProtectedTablePasswords = {QStringLiteral("Secret7")};

// A table of Code A8, Name A20, rows rows over several blocks at path,
// protected by password when one is given.
void writeCodeNameTable(const QString &path, int rows, int keyFields, const QByteArray &password)
{
    PxlibTableWriter writer(path, {{"Code", 'A', 8}, {"Name", 'A', 20}}, keyFields);
    if (!password.isEmpty())
        writer.setPassword(password);
    for (int r = 0; r < rows; ++r) {
        writer.setAlpha(0, QByteArray::number(1000 + r));
        writer.setAlpha(1, "Nom " + QByteArray::number(r));
        writer.append();
    }
}

// A table protected by "Secret7": Code A8, Name A20, rows rows over several
// blocks; keyFields 1 makes Code its primary key, with its primary index.
QString writeProtectedTable(const QString &dir, int rows, int keyFields = 0)
{
    const QString path = dir + QStringLiteral("/PROTEGE.DB");
    writeCodeNameTable(path, rows, keyFields, "Secret7");
    if (keyFields > 0)
        writeProtectedPrimaryIndex(path, dir + QStringLiteral("/PROTEGE.PX"), ProtectedTablePasswords,
                                   [&](const QString &twin) { writeCodeNameTable(twin, rows, keyFields, {}); });
    return path;
}

// The problem the index check finds in the index file named; fails when it is not checked.
QString indexProblem(const ParadoxTable &table, const QString &fileName)
{
    for (const ParadoxIndexCheck &check : checkParadoxIndexes(table))
        if (check.fileName == fileName)
            return check.problem;
    ADD_FAILURE() << fileName.toStdString() << " not checked";
    return {};
}

} // namespace

TEST(ParadoxProtectedTable, BlocksEncryptAgainToTheBytesTheEngineWrote)
{
    for (const char *file : {"encrypt/encrypted.db", "encrypt/encrypted35.db", "encrypt/encryptedmemo.db"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = testsupport::readAll(testsupport::corpusParadoxFile(QString::fromLatin1(file)));
        const ParadoxHeader h = readParadoxHeader(bytes, QString::fromLatin1(file));
        for (int block = 1; h.headerSize + qint64(block) * h.blockSize <= bytes.size(); ++block) {
            QByteArray round = bytes.mid(h.headerSize + qint64(block - 1) * h.blockSize, h.blockSize);
            auto *data = reinterpret_cast<unsigned char *>(round.data());
            ParadoxCipher::decryptTableBlock(data, h.blockSize, h.encryption, block);
            ParadoxCipher::encryptTableBlock(data, h.blockSize, h.encryption, block);
            EXPECT_EQ(round, bytes.mid(h.headerSize + qint64(block - 1) * h.blockSize, h.blockSize)) << block;
        }
    }
}

TEST(ParadoxProtectedTable, WrittenWithItsPasswordOnlyTheChangedBytesDiffer)
{
    QTemporaryDir dir;
    const QString path = writeProtectedTable(dir.path(), 400);
    const QByteArray before = testsupport::readAll(path);
    ParadoxTable table(path, ProtectedTablePasswords);
    const ParadoxHeader h = table.header(); // a copy: the table is reloaded below
    ASSERT_NE(h.encryption, 0u);
    ASSERT_GT(table.recordCount(), 2 * ((h.blockSize - 6) / h.recordSize)) << "several blocks";
    const int record = 250;
    const QByteArray plainBefore = table.recordBytes(record);
    {
        ParadoxRecordWriter writer(table, {QStringLiteral("autre"), QStringLiteral("Secret7")});
        writer.setSyncEachPost(false); // held, then written encrypted at the end
        writer.updateFields(record, plainBefore, {{1, Variant("Nouveau nom")}});
    }
    const QByteArray after = testsupport::readAll(path);
    ASSERT_EQ(after.size(), before.size());
    for (const int at : testsupport::differingOffsets(before.left(h.headerSize), after.left(h.headerSize)))
        EXPECT_EQ(at, ProtectedChangeCounter);
    const qint64 changedBlock = (table.recordOffset(record) - h.headerSize) / h.blockSize;
    for (qint64 block = 0; h.headerSize + (block + 1) * h.blockSize <= before.size(); ++block) {
        const qint64 start = h.headerSize + block * h.blockSize;
        if (block != changedBlock) {
            EXPECT_EQ(after.mid(start, h.blockSize), before.mid(start, h.blockSize)) << "block " << block + 1;
            continue;
        }
        // Decrypted, only the Name of the record differs.
        QByteArray a = before.mid(start, h.blockSize);
        QByteArray b = after.mid(start, h.blockSize);
        ParadoxCipher::decryptTableBlock(reinterpret_cast<unsigned char *>(a.data()), h.blockSize, h.encryption, int(block + 1));
        ParadoxCipher::decryptTableBlock(reinterpret_cast<unsigned char *>(b.data()), h.blockSize, h.encryption, int(block + 1));
        const qint64 name = table.recordOffset(record) - start + table.fields().at(1).offset;
        for (const int at : testsupport::differingOffsets(a, b)) {
            EXPECT_GE(at, name);
            EXPECT_LT(at, name + 20);
        }
    }
    table.reload();
    EXPECT_EQ(table.value(record, 1).toString(), QStringLiteral("Nouveau nom"));
    EXPECT_EQ(table.value(record + 1, 1).toString(), QStringLiteral("Nom 251"));

    // pxlib reads it back too.
    PxlibDocument doc(PX_new2(ignorePxlibErrors, nullptr, nullptr, nullptr));
    ASSERT_GE(PX_open_file(doc.get(), path.toLocal8Bit().constData()), 0);
    QByteArray data(h.recordSize, '\0');
    ASSERT_NE(PX_get_record(doc.get(), record, data.data()), nullptr);
    char *text = nullptr;
    ASSERT_GT(PX_get_data_alpha(doc.get(), data.data() + table.fields().at(1).offset, 20, &text), 0);
    EXPECT_STREQ(text, "Nouveau nom");
    doc->free(doc.get(), text);
}

TEST(ParadoxProtectedTable, WithoutItsPasswordAWriteIsRefusedAndNothingWritten)
{
    QTemporaryDir dir;
    const QString path = writeProtectedTable(dir.path(), 50);
    const QByteArray before = testsupport::readAll(path);
    const ParadoxTable table(path, ProtectedTablePasswords);
    for (const QStringList &passwords : {QStringList(), QStringList{QStringLiteral("secret7")}, QStringList{QString()}}) {
        try {
            ParadoxRecordWriter writer(table, passwords);
            ADD_FAILURE() << "no refusal";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(path))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("mot de passe"))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(testsupport::readAll(path), before);
}

TEST(ParadoxProtectedTable, ATablePostsWithThePasswordItsSessionHolds)
{
    QTemporaryDir dir;
    const QString path = writeProtectedTable(dir.path(), 20);
    TSession session;
    session.SetSessionName(QStringLiteral("Protegee"));
    TTable table;
    table.SetSessionName(QStringLiteral("Protegee"));
    table.SetDatabaseName(dir.path());
    table.SetTableName(QStringLiteral("PROTEGE"));
    const QByteArray before = testsupport::readAll(path);
    // Not even opened without it: no row is decrypted for the session.
    try {
        table.Open();
        ADD_FAILURE() << "no refusal";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("mot de passe"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(testsupport::readAll(path), before);

    session.AddPassword(QStringLiteral("Secret7"));
    table.Open();
    table.Edit();
    table.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Changé"));
    table.Post();
    EXPECT_EQ(ParadoxTable(path, ProtectedTablePasswords).value(0, 1).toString(), QStringLiteral("Changé"));
}

// A secondary index of a protected table is protected with it: its blocks
// are stored encrypted with the table's key, posts with the password move
// its entries (splitting blocks), it checks valid after each, pxlib reads
// it, and without the password nothing is written.
TEST(ParadoxProtectedTable, ItsSecondaryIndexIsKeptProtectedAndValid)
{
    QTemporaryDir dir;
    const QString path = writeProtectedTable(dir.path(), 400, 1);
    ParadoxTable table(path, ProtectedTablePasswords);
    const std::uint32_t key = table.header().encryption;
    ASSERT_NE(key, 0u);
    const QString xPath = ParadoxSecondaryIndex::create(table, {QStringLiteral("Name")});
    const QString xName = QFileInfo(xPath).fileName();
    const QString yPath = dir.filePath(QStringLiteral("PROTEGE.Y02"));
    ASSERT_EQ(xName, QStringLiteral("PROTEGE.X02"));
    ASSERT_TRUE(QFileInfo::exists(yPath));
    ASSERT_EQ(indexProblem(table, QStringLiteral("PROTEGE.PX")), QString());
    EXPECT_EQ(indexProblem(table, xName), QString());

    // Both files state the key and store their blocks encrypted.
    for (const QString &file : {xPath, yPath}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray stored = testsupport::readAll(file);
        const ParadoxHeader h = readParadoxHeader(stored, file);
        EXPECT_EQ(h.encryption, key);
        const QByteArray plain = decryptedParadoxBlocks(stored, h);
        EXPECT_NE(stored.mid(h.headerSize, h.blockSize), plain.mid(h.headerSize, h.blockSize));
        EXPECT_EQ(stored.left(h.headerSize), plain.left(h.headerSize));
    }

    // Nothing without the password, the index files included.
    const auto before = testsupport::snapshotFolder(dir.path());
    EXPECT_THROW(ParadoxRecordWriter(table, {QStringLiteral("secret7")}), EDatabaseError);
    EXPECT_TRUE(testsupport::snapshotFolder(dir.path()) == before);

    // Names sorting first, last and equal to others, over enough rows to split index blocks.
    struct Post { int record; QString name; };
    std::vector<Post> posts = {{251, QStringLiteral("AAA premier")}, {3, QStringLiteral("zzz dernier")},
                               {399, QStringLiteral("Nom 7")}};
    for (int r = 0; r < 120; ++r)
        posts.push_back({r * 3 + 1, QStringLiteral("Nom 5%1").arg(r % 4)});
    {
        ParadoxRecordWriter writer(table, {QStringLiteral("Secret7")});
        for (const Post &post : posts) {
            const QByteArray stored = writer.updateFields(post.record, table.recordBytes(post.record), {{1, Variant(post.name)}});
            table.replaceRecord(post.record, stored);
        }
    }
    table.reload();
    EXPECT_EQ(indexProblem(table, xName), QString());
    const std::vector<int> order = table.recordsInIndexOrder(xName);
    ASSERT_EQ(order.size(), size_t(table.recordCount()));
    EXPECT_EQ(table.value(order.front(), 1).toString(), QStringLiteral("AAA premier"));
    EXPECT_EQ(table.value(order.back(), 1).toString(), QStringLiteral("zzz dernier"));
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(table.rawValue(order[i - 1], 1), table.rawValue(order[i], 1)) << i;
    EXPECT_EQ(ParadoxTable(xPath, ProtectedTablePasswords).header().encryption, key);

    // pxlib reads the index's entries as the engine does.
    const ParadoxTable index(xPath, ProtectedTablePasswords);
    PxlibDocument doc(PX_new2(ignorePxlibErrors, nullptr, nullptr, nullptr));
    ASSERT_GE(PX_open_file(doc.get(), xPath.toLocal8Bit().constData()), 0);
    ASSERT_EQ(PX_get_num_records(doc.get()), index.recordCount());
    QByteArray entry(index.header().recordSize, '\0');
    for (int e = 0; e < index.recordCount(); ++e) {
        ASSERT_NE(PX_get_record(doc.get(), e, entry.data()), nullptr) << e;
        EXPECT_EQ(entry, index.recordBytes(e)) << e;
    }
}

// The check made before an update writes anything asks the session for the
// password as a post does: it once refused every protected table.
TEST(ParadoxProtectedTable, TheWritableCheckUsesThePasswordItsSessionHolds)
{
    QTemporaryDir dir;
    writeProtectedTable(dir.path(), 5);
    TSession session;
    session.SetSessionName(QStringLiteral("Verifiee"));
    TTable table;
    table.SetSessionName(QStringLiteral("Verifiee"));
    table.SetDatabaseName(dir.path());
    table.SetTableName(QStringLiteral("PROTEGE"));
    EXPECT_THROW(table.Open(), EDatabaseError);
    session.AddPassword(QStringLiteral("Secret7"));
    table.Open();
    EXPECT_NO_THROW(table.CheckWritable());
}

// Found in review: a protected table was read for a session that never gave
// its password. It opens only with one of the passwords given, the message
// naming the table; its indexes and copies open with it.
TEST(ParadoxProtectedTable, ItOpensOnlyWithItsPassword)
{
    QTemporaryDir dir;
    const QString path = writeProtectedTable(dir.path(), 30, 1);
    for (const QStringList &passwords : {QStringList(), QStringList{QStringLiteral("secret7")}, QStringList{QString()}}) {
        try {
            const ParadoxTable table(path, passwords);
            ADD_FAILURE() << "opened with " << passwords.join(u',').toStdString();
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(path))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("mot de passe"))) << e.Message().toStdString();
        }
    }
    const ParadoxTable table(path, QStringList{QStringLiteral("autre"), QStringLiteral("Secret7")});
    EXPECT_EQ(table.value(3, 1).toString(), QStringLiteral("Nom 3"));
    // Its index, made and followed with the key the table was opened with.
    const QString x = ParadoxSecondaryIndex::create(table, {QStringLiteral("Name")});
    EXPECT_THROW(ParadoxTable{x}, EDatabaseError);
    EXPECT_EQ(table.recordsInIndexOrder(QStringLiteral("Name")).size(), 30u);
    EXPECT_EQ(indexProblem(table, QFileInfo(x).fileName()), QString());
}

// A run of unflushed posts into a protected table holds its blocks
// decrypted, as any table's, and leaves the file as the same posts flushed
// one by one leave it.
TEST(ParadoxProtectedTable, UnflushedPostsLeaveTheFileAsFlushedOnesDo)
{
    QTemporaryDir flushed;
    QTemporaryDir batched;
    const QString one = writeProtectedTable(flushed.path(), 600);
    const QString other = QDir(batched.path()).filePath(QStringLiteral("PROTEGE.DB"));
    testsupport::writeAll(other, testsupport::readAll(one));
    for (const QString &path : {one, other}) {
        ParadoxTable table(path, ProtectedTablePasswords);
        ParadoxRecordWriter writer(table, ProtectedTablePasswords);
        writer.setSyncEachPost(path == one);
        for (int r = 599; r >= 0; r -= 7) {
            const Variant name(QStringLiteral("Nom changé %1").arg(r));
            table.replaceRecord(r, writer.updateFields(r, table.recordData(r), {{1, &name}}));
        }
        writer.endSession();
    }
    const std::vector<int> differing = testsupport::differingOffsets(testsupport::readAll(one), testsupport::readAll(other));
    EXPECT_TRUE(differing.empty()) << differing.size() << " bytes differ, the first at " << differing.front();
    const ParadoxTable table(other, ProtectedTablePasswords);
    EXPECT_EQ(table.value(599, 1).toString(), QStringLiteral("Nom changé 599"));
    EXPECT_EQ(table.value(598, 1).toString(), QStringLiteral("Nom 598"));
}

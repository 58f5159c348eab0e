// The Paradox reader under the mutation fuzzer: any bytes in place of a
// table file, its primary index, a secondary index, a block index or a memo
// file give rows or an EDatabaseError, never a crash or a hang; a table
// walked as it is read gives the same rows and damage as one walked at
// opening. The seeds are the corpus's tables and a generated company
// folder's, each file beside the others of its table.
#include "ParadoxReadEverything.h"
#include "fixtures/CompanyFolderGenerator.h"
#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxRestructure.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/DiagnosticLog.h"
#include "platform/rtl/Exceptions.h"
#include "support/MutationFuzzer.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A file of a table, and the table it goes with.
struct TableFile
{
    QString path;
    QString table;
    QByteArray bytes;
};

// Larger files (the corpus's big memo files) stay beside their tables but
// are not mutated: rewriting them at each case would cost more than it finds.
constexpr qint64 LargestSeed = 128 * 1024;

QList<TableFile> tableFiles(const QString &root)
{
    QList<TableFile> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Validity checks (.VAL) are not read by the engine.
        if (info.size() > LargestSeed || info.suffix().compare(QLatin1String("val"), Qt::CaseInsensitive) == 0)
            continue;
        try {
            const QString table = ParadoxTable::locate(info.absolutePath(), info.completeBaseName());
            files.append({info.absoluteFilePath(), table, testsupport::readAll(info.absoluteFilePath())});
        } catch (const EDatabaseError &) {
            // a file of no table
        }
    }
    std::sort(files.begin(), files.end(), [](const TableFile &a, const TableFile &b) { return a.path < b.path; });
    return files;
}

void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        testsupport::writeAll(QDir(to).filePath(QDir(from).relativeFilePath(source)), testsupport::readAll(source));
    }
}

// Empty when the table at path, walked as it is read, gives the rows and
// the damage of walked, the same table walked at opening; otherwise where
// they part.
QString partingOfWalkAsRead(const ParadoxTable &walked, const QString &path)
{
    try {
        const ParadoxTable asRead(path, {}, ParadoxTable::Walk::AsRead);
        int r = 0;
        for (; asRead.hasRecord(r); ++r)
            if (r >= walked.recordCount() || asRead.recordBytes(r) != walked.recordBytes(r))
                return QStringLiteral("row %1").arg(r);
        if (r != walked.recordCount())
            return QStringLiteral("%1 rows, not %2").arg(r).arg(walked.recordCount());
        if (asRead.damage() != walked.damage())
            return QStringLiteral("damage: ") + asRead.damage();
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(ParadoxReaderFuzz, MutatedTableFilesGiveRowsOrAClearError)
{
    QTemporaryDir dir;
    copyFolder(testsupport::corpusParadoxFile(QString()), dir.filePath(QStringLiteral("corpus")));
    fixtures::CompanyOptions options = fixtures::CompanyOptions::small(QStringLiteral("FUZZ"));
    options.documentCount = 3;
    options.indexCptarTvaVt = true;
    options.indexTarifTva = true;
    fixtures::CompanyFolderGenerator(7).write(dir.filePath(QStringLiteral("societe")), options);
    const QList<TableFile> files = tableFiles(dir.path());
    ASSERT_GE(files.size(), 60);

    testsupport::FuzzTarget target;
    target.name = QStringLiteral("paradox");
    for (const TableFile &file : files)
        target.seeds << file.bytes;
    // Little-endian words that matter: block numbers, counts and sizes at
    // their edges, the protected-table mark, blank and full bytes.
    target.tokens = {QByteArray("\0\0", 2), "\xff\xff", QByteArray("\x01\0", 2), QByteArray("\x02\0", 2),
                     QByteArray("\0\x80", 2), "\xff\x7f", QByteArray("\0\x08", 2), QByteArray("\0\x10", 2),
                     QByteArray("\x06\0", 2), QByteArray("\xff\0\xff\0", 4), QByteArray("\0\0\0\0\0\0", 6),
                     QByteArray(64, '\xff')};
    target.defaultCases = 300;
    // Damage goes to the error log; thousands of notes are of no use here.
    DiagnosticLog::setWriter([](const QString &) {});
    int reads = 0;
    int refusals = 0;
    target.readInPlaceOfSeed = [&](const QByteArray &bytes, qsizetype seed) {
        const TableFile &file = files.at(seed);
        testsupport::writeAll(file.path, bytes);
        try {
            const ParadoxTable table(file.table);
            const QString parting = partingOfWalkAsRead(table, file.table);
            EXPECT_TRUE(parting.isEmpty()) << file.path.toStdString() << ": " << parting.toStdString();
            readEverything(table);
            checkParadoxIndexes(table);
            ++reads;
        } catch (const EDatabaseError &) {
            ++refusals;
        }
        testsupport::writeAll(file.path, file.bytes);
    };
    testsupport::runFuzzTarget(target);
    DiagnosticLog::setWriter({});
    // Both outcomes occur: the mutations neither all fail at the header nor all pass unseen.
    if (testsupport::fuzzCases(target.defaultCases) >= 100) {
        EXPECT_GT(reads, 0);
        EXPECT_GT(refusals, 0);
    }
}

// The writers of new files beside a table (an index rebuilt into a file
// renamed over the old one, a restructure's work folder) on mutated tables
// of a company folder: the files written or an EDatabaseError, never a
// crash, and nothing left beside the table.
TEST(ParadoxReaderFuzz, MutatedTablesAreRewrittenOrRefused)
{
    QTemporaryDir dir;
    fixtures::CompanyOptions options = fixtures::CompanyOptions::small(QStringLiteral("FUZZ"));
    options.documentCount = 3;
    options.indexCptarTvaVt = true;
    options.indexTarifTva = true;
    fixtures::CompanyFolderGenerator(7).write(dir.filePath(QStringLiteral("societe")), options);
    const QList<TableFile> files = tableFiles(dir.filePath(QStringLiteral("societe")));
    ASSERT_GE(files.size(), 5);
    const QString folder = QFileInfo(files.first().path).absolutePath();
    for (const TableFile &file : files)
        ASSERT_EQ(QFileInfo(file.path).absolutePath(), folder);
    const std::map<QString, QByteArray> original = testsupport::snapshotFolder(folder);

    testsupport::FuzzTarget target;
    target.name = QStringLiteral("paradox-rewrite");
    for (const TableFile &file : files)
        target.seeds << file.bytes;
    target.tokens = {QByteArray("\0\0", 2), "\xff\xff", QByteArray("\x01\0", 2), QByteArray("\0\x08", 2),
                     QByteArray(64, '\xff')};
    target.defaultCases = 150;
    DiagnosticLog::setWriter([](const QString &) {});
    target.readInPlaceOfSeed = [&](const QByteArray &bytes, qsizetype seed) {
        const TableFile &file = files.at(seed);
        testsupport::writeAll(file.path, bytes);
        try {
            {
                const ParadoxTable table(file.table);
                for (const ParadoxIndexInfo &info : table.secondaryIndexes())
                    ParadoxSecondaryIndex(table, info).rebuild();
            }
            ParadoxRestructureOptions restructure;
            restructure.blockSize = 4096;
            restructureParadoxTable(file.table, restructure);
        } catch (const EDatabaseError &) {
        }
        // Only the table's own files: no work file or folder stays.
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const auto &[name, content] : original)
            names.removeOne(name);
        EXPECT_TRUE(names.isEmpty()) << names.join(u' ').toStdString();
        for (const QString &name : names)
            QDir(QDir(folder).filePath(name)).removeRecursively() || QDir(folder).remove(name);
        for (const auto &[name, content] : original)
            testsupport::writeAll(QDir(folder).filePath(name), content);
    };
    testsupport::runFuzzTarget(target);
    DiagnosticLog::setWriter({});
}

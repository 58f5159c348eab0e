// What secondary indexes and protection cost posts: 2,000 posts of a text
// field spread over a pxlib-written table of 20,000 records, each flushed to
// the disk (the writer's default) or batched (one flush at the end), into
// the table without an index, with an index on that field (every post moves
// an entry), and into the same table protected by a password. Compare
// "Indexed" and "Protected" with "Plain" at the same sync_each.
// PostThroughDataSet: 200 posts of the same field through the dataset
// (Edit, a new value, Post), each flushed in a session of its own, as the
// dataset posts outside a batch, into the plain and the indexed table, and
// into one with a second index on that field (Lib, Sup), whose post moves
// two entries. Target: an indexed post at most twice a plain one
// ("ratio_to_plain").
#include "ArticleTable.h"
#include "PxlibPrimaryIndex.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"
#include "platform/data/TField.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {

constexpr int Rows = 20000;
constexpr int Posts = 2000;
const QStringList Passwords = {QStringLiteral("Banc2026")};

enum class Kind { Plain, Indexed, Protected, TwoIndexes };

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString tablePath(Kind kind)
{
    const QString name = kind == Kind::Plain       ? QStringLiteral("SIMPLE")
                         : kind == Kind::Indexed    ? QStringLiteral("INDEXE")
                         : kind == Kind::TwoIndexes ? QStringLiteral("DEUXINDEX")
                                                    : QStringLiteral("PROTEGE");
    QDir(folder().path()).mkpath(name);
    const QString path = QDir(folder().filePath(name)).filePath(QStringLiteral("TARIF.DB"));
    if (QFile::exists(path))
        return path;
    // Each keyed table with its primary index, as a writer wants it.
    const QString primaryIndex = QFileInfo(path).absoluteDir().filePath(QStringLiteral("TARIF.PX"));
    if (kind == Kind::Protected) {
        const auto write = [](const QString &at, const QByteArray &password) {
            PxlibTableWriter writer(at, {{"Code", 'A', 20}, {"Lib", 'A', 30}, {"Sup", 'I', 4}, {"Prix", 'N', 8}}, 1, 1252, Rows);
            if (!password.isEmpty())
                writer.setPassword(password);
            for (int i = 0; i < Rows; ++i) {
                writer.setAlpha(0, QByteArray("ART") + QByteArray::number(i).rightJustified(7, '0'));
                writer.setAlpha(1, "Article " + QByteArray::number(i % 1000));
                writer.append();
            }
        };
        write(path, Passwords.first().toLatin1());
        writeProtectedPrimaryIndex(path, primaryIndex, Passwords, [&](const QString &twin) { write(twin, {}); });
        return path;
    }
    bench::writeArticleTable(path, Rows);
    writePxlibPrimaryIndex(path, primaryIndex);
    if (kind == Kind::Indexed || kind == Kind::TwoIndexes)
        ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Lib")});
    if (kind == Kind::TwoIndexes)
        ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Lib"), QStringLiteral("Sup")}, QStringLiteral("LibSup"));
    return path;
}

// range(0): the table (Kind); range(1) = 1: each post flushed.
void PostText(benchmark::State &state)
{
    const auto kind = Kind(state.range(0));
    const bool syncEachPost = state.range(1) != 0;
    ParadoxTable table(tablePath(kind), Passwords);
    // Kept across runs: a repetition that posted the previous run's values
    // again would write nothing.
    static int round = 0;
    for (auto _ : state) {
        ++round;
        ParadoxRecordWriter writer(table, Passwords);
        writer.setSyncEachPost(syncEachPost);
        for (int i = 0; i < Posts; ++i) {
            const int record = int(qint64(i) * Rows / Posts);
            const Variant value(QStringLiteral("Libellé %1").arg((round * 7919 + i * 104729) % 5000));
            table.replaceRecord(record, writer.updateFields(record, table.recordData(record), {{1, &value}}));
        }
        writer.endSession();
    }
    state.counters["posts_per_s"] = benchmark::Counter(double(Posts) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// range(0): the table (Plain, Indexed or TwoIndexes).
void PostThroughDataSet(benchmark::State &state)
{
    constexpr int DataSetPosts = 200;
    const auto kind = Kind(state.range(0));
    const QFileInfo info(tablePath(kind));
    static int round = 0;
    static std::map<Kind, double> seconds;
    double total = 0;
    for (auto _ : state) {
        ++round;
        TTable table;
        table.SetDatabaseName(info.absolutePath());
        table.SetTableName(info.fileName());
        table.Open();
        TField *lib = table.FieldByName(QStringLiteral("Lib"));
        const auto start = std::chrono::steady_clock::now();
        table.First();
        for (int i = 0; i < DataSetPosts; ++i) {
            table.Edit();
            lib->SetAsString(QStringLiteral("Libellé %1").arg((round * 7919 + i * 104729) % 5000));
            table.Post();
            table.MoveBy(Rows / DataSetPosts);
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds[kind] = total / double(state.iterations());
    if (kind != Kind::Plain && seconds.count(Kind::Plain) && seconds[Kind::Plain] > 0)
        state.counters["ratio_to_plain"] = seconds[kind] / seconds[Kind::Plain];
    state.counters["ms_per_post"] = 1000 * seconds[kind] / DataSetPosts;
}

} // namespace

BENCHMARK(PostThroughDataSet)
    ->ArgName("kind")
    ->Arg(int(Kind::Plain))
    ->Arg(int(Kind::Indexed))
    ->Arg(int(Kind::TwoIndexes))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(PostText)
    ->ArgsProduct({{int(Kind::Plain), int(Kind::Indexed), int(Kind::Protected)}, {1, 0}})
    ->ArgNames({"kind", "sync_each"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

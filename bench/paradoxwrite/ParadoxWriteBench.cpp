// Posts of two fields (Sup I, Prix N) into records spread evenly over a
// pxlib-written table of 500,000 records of 62 bytes (about 32 MB), against
// reading the table file as cat does ("ratio_to_cat", see CatYardstick.h).
// Every post changes both fields.
// Posts are timed in a batch (held in the writer's block copies, one flush
// at the end) and, on a few hundred, with the writer's default write and
// flush after each post. Peak memory (max RSS, KB) is reported as a
// counter.
#include "ArticleTable.h"
#include "CatYardstick.h"
#include "PxlibPrimaryIndex.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int Rows = 500000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString tablePath()
{
    const QString path = folder().filePath(QStringLiteral("TARIF.DB"));
    if (!QFile::exists(path)) {
        bench::writeArticleTable(path, Rows);
        writeLargePrimaryIndex(path, folder().filePath(QStringLiteral("TARIF.PX")));
    }
    return path;
}

void reportMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = double(usage.ru_maxrss);
}

// The yardstick alone.
void ReadFileBytes(benchmark::State &state)
{
    const QString path = tablePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::catSeconds(path, 1));
    state.counters["bytes"] = double(QFile(path).size());
    reportMemory(state);
}

// range(0) posts per iteration, one writer (one lock) for all of them.
// range(1) = 1: each post flushed to the disk (the writer's default); 0: one
// flush at the end of the iteration, as a batch does.
void PostTwoFields(benchmark::State &state)
{
    const int posts = int(state.range(0));
    const bool syncEachPost = state.range(1) != 0;
    const ParadoxTable table(tablePath());
    std::vector<int> records(static_cast<size_t>(posts));
    std::vector<QByteArray> current(static_cast<size_t>(posts));
    for (int i = 0; i < posts; ++i) {
        records[size_t(i)] = int(qint64(i) * Rows / posts);
        current[size_t(i)] = table.recordBytes(records[size_t(i)]);
    }
    bench::RatioToCat ratio(tablePath());
    int round = 0;
    for (auto _ : state) {
        ratio.start(state);
        ++round;
        ParadoxRecordWriter writer(table);
        writer.setSyncEachPost(syncEachPost);
        for (int i = 0; i < posts; ++i)
            current[size_t(i)] = writer.updateFields(records[size_t(i)], current[size_t(i)],
                                                     {{2, Variant(round + i)}, {3, Variant(round * 0.5 + i)}});
        writer.sync();
        ratio.stop();
    }
    ratio.report(state);
    state.counters["posts_per_s"] = benchmark::Counter(double(posts) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    reportMemory(state);
}

} // namespace

BENCHMARK(ReadFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(PostTwoFields)
    ->Args({100000, 0})
    ->Args({200000, 0})
    ->Args({500, 1})
    ->ArgNames({"posts", "sync_each"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// A keyed table of 500,000 records of 62 bytes (about 32 MB) with its .PX
// and an index on Lib, restructured from 2 KB to 4 KB blocks and back,
// against reading every value of the table once and copying its files with
// cp (the same bytes written once, without the restructure's flushes).
// The ratio of the two is the figure to watch (at most 10).
#include "ArticleTable.h"
#include "PxlibPrimaryIndex.h"
#include "platform/paradox/ParadoxRestructure.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
        writePxlibPrimaryIndex(path, folder().filePath(QStringLiteral("TARIF.PX")));
        ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Lib")});
    }
    return path;
}

QStringList tableFiles()
{
    tablePath();
    QStringList files;
    for (const QString &name : QDir(folder().path()).entryList({QStringLiteral("TARIF.*")}, QDir::Files))
        files << folder().filePath(name);
    return files;
}

void ScanAndCopy(benchmark::State &state)
{
    const QStringList files = tableFiles();
    QTemporaryDir copy;
    qint64 bytes = 0;
    for (const QString &file : files)
        bytes += QFile(file).size();
    for (auto _ : state) {
        const ParadoxTable table(tablePath());
        Variant value;
        for (int r = 0; r < table.recordCount(); ++r)
            for (int f = 0; f < table.fieldCount(); ++f)
                table.readValue(r, f, value);
        benchmark::DoNotOptimize(value);
        QProcess::execute(QStringLiteral("cp"), QStringList(files) << copy.path());
    }
    state.counters["bytes"] = double(bytes);
}

void Restructure(benchmark::State &state)
{
    const QString path = tablePath();
    int blockSize = 2048;
    for (auto _ : state) {
        blockSize = blockSize == 2048 ? 4096 : 2048;
        restructureParadoxTable(path, {blockSize, 0, {}});
    }
}

} // namespace

BENCHMARK(ScanAndCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Restructure)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();

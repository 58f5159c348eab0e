// Full scans of pxlib-written tables (500,000 and 1,000,000 records of 62
// bytes, about 32 and 64 MB) against reading the file's bytes once, on the
// file reader and through the TTable dataset (targets: a dataset scan at most
// 10 times the read, the 1,000,000-row scan at most 2.2 times the 500,000-row
// one), and primary-key look-ups (target: each dataset FindKey under 5 us).
// Peak memory (max RSS, KB) is reported as a counter.
#include "PxlibTableWriter.h"
#include "platform/data/TField.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sys/resource.h>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray codeOf(int i)
{
    return QByteArray("ART") + QByteArray::number(i).rightJustified(7, '0');
}

// The table of `rows` records, written on first use.
QString tablePath(int rows)
{
    const QString path = folder().filePath(QStringLiteral("T%1.db").arg(rows));
    if (!QFile::exists(path)) {
        PxlibTableWriter writer(path, {{"Code", 'A', 20}, {"Lib", 'A', 30}, {"Sup", 'I', 4}, {"Prix", 'N', 8}}, 1, 1252, rows);
        for (int i = 0; i < rows; ++i) {
            writer.setAlpha(0, codeOf(i));
            writer.setAlpha(1, "Article de démonstration " + QByteArray::number(i % 1000));
            writer.setInteger(2, i % 3);
            writer.setDouble(3, i * 0.25);
            writer.append();
        }
    }
    return path;
}

void reportMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = double(usage.ru_maxrss);
}

void ReadFileBytes(benchmark::State &state)
{
    const QString path = tablePath(int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    state.counters["bytes"] = double(QFile(path).size());
    reportMemory(state);
}

// Opening (one read, one walk of the blocks) and reading two fields of every record.
void FullScan(benchmark::State &state)
{
    const QString path = tablePath(int(state.range(0)));
    for (auto _ : state) {
        const ParadoxTable table(path);
        double sum = 0;
        qsizetype length = 0;
        for (int r = 0; r < table.recordCount(); ++r) {
            length += table.value(r, 0).toString().size();
            sum += table.value(r, 3).toDouble();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
    }
    reportMemory(state);
}

// The same reads on a table already open: the decoding alone, without the
// file read whose cost is mostly the kernel's.
void ScanOpenTable(benchmark::State &state)
{
    const ParadoxTable table(tablePath(int(state.range(0))));
    for (auto _ : state) {
        double sum = 0;
        qsizetype length = 0;
        for (int r = 0; r < table.recordCount(); ++r) {
            length += table.value(r, 0).toString().size();
            sum += table.value(r, 3).toDouble();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
    }
    reportMemory(state);
}

// What the wizard does: opening the dataset and reading two fields of every
// row through First/Next and the field objects.
void DataSetScan(benchmark::State &state)
{
    const QFileInfo info(tablePath(int(state.range(0))));
    for (auto _ : state) {
        TTable table;
        table.SetDatabaseName(info.absolutePath());
        table.SetTableName(info.fileName());
        table.Open();
        TField *code = table.FieldByName(QStringLiteral("Code"));
        TField *prix = table.FieldByName(QStringLiteral("Prix"));
        double sum = 0;
        qsizetype length = 0;
        for (table.First(); !table.Eof(); table.Next()) {
            length += code->AsString().size();
            sum += prix->AsFloat();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
    }
    reportMemory(state);
}

// 100,000 FindKey calls on the open dataset, each moving to its row.
void DataSetFindKey(benchmark::State &state)
{
    const int rows = 500000;
    const QFileInfo info(tablePath(rows));
    TTable table;
    table.SetDatabaseName(info.absolutePath());
    table.SetTableName(info.fileName());
    table.Open();
    std::mt19937 random(42);
    std::vector<Variant> keys;
    for (int i = 0; i < 100000; ++i)
        keys.push_back(Variant(QString::fromLatin1(codeOf(int(random() % rows)))));
    for (auto _ : state) {
        int found = 0;
        for (const Variant &key : keys)
            found += table.FindKey({key});
        if (found != int(keys.size()))
            state.SkipWithError("key not found");
    }
    state.SetItemsProcessed(state.iterations() * qint64(keys.size()));
    reportMemory(state);
}

// 100,000 look-ups of random keys; the one-time sort of the key index is
// done before timing.
void FindKey(benchmark::State &state)
{
    const int rows = 500000;
    const ParadoxTable table(tablePath(rows));
    table.findKey({Variant(QString::fromLatin1(codeOf(0)))});
    std::mt19937 random(42);
    QList<QList<Variant>> keys;
    for (int i = 0; i < 100000; ++i)
        keys.append({Variant(QString::fromLatin1(codeOf(int(random() % rows))))});
    for (auto _ : state) {
        int found = 0;
        for (const QList<Variant> &key : keys)
            found += table.findKey(key) >= 0;
        if (found != keys.size())
            state.SkipWithError("key not found");
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
    reportMemory(state);
}

void BuildKeyIndex(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const ParadoxTable table(tablePath(500000));
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.findKey({Variant("ART0000001")}));
    }
}

} // namespace

BENCHMARK(ReadFileBytes)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScan)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanOpenTable)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetScan)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetFindKey)->Unit(benchmark::kMillisecond);
BENCHMARK(FindKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildKeyIndex)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

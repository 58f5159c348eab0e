// Full scans of pxlib-written tables (500,000 and 1,000,000 records of 62
// bytes, about 32 and 64 MB) on the file reader and through the TTable
// dataset, and primary-key look-ups (target: each dataset FindKey under 5 us).
// Peak memory (max RSS, KB) is reported as a counter.
//
// TarifScan: the TTable dataset over a table laid out as TARIF (16 fields,
// 114-byte records; 500,000 and 1,000,000 rows, about 57 and 114 MB), every
// field of every row (range(1) = 0) or two of them (1), each read in its
// own type as a client reads it (AsString, AsDateTime, AsFloat). Targets: every field
// at most 10 times the yardstick, two fields at most 5 times, 1,000,000 rows
// at most 2.2 times 500,000 ("ratio_to_half"), and a peak memory during the
// scan ("scan_peak_kb", above the size before it) at most 32 MB more at
// 1,000,000 rows than at 500,000.
//
// TarifOpen: opening the same table and moving to its first row, no scan;
// with scattered = 1, on a copy whose data blocks lie anywhere in the file,
// chained in the same key order (ScatteredBlocks.h).
//
// PARADOX_BENCH_ROWS, when set, runs TarifScan and TarifOpen at that size
// alone (a small one under callgrind).
//
// Scans report "ratio_to_cat": their time over the yardstick's, reading
// the file as cat does, timed just before each iteration (CatYardstick.h),
// the median of the iterations' ratios, and "ratio_min", the least. Timings
// on a shared machine spread up to twice over between runs: TarifScan runs
// three times over (repetitions) and reports the median and the least of
// each counter over them ("_median", "_min").
#include "CatYardstick.h"
#include "ClientFieldRead.h"
#include "KeptFolder.h"
#include "PeakMemory.h"
#include "PxlibTableWriter.h"
#include "ScatteredBlocks.h"
#include "TarifTable.h"
#include "platform/data/TField.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <random>
#include <sys/resource.h>

namespace {

// PARADOX_BENCH_DIR, when set, keeps the tables written there between runs.
QDir folder()
{
    return bench::keptFolder("PARADOX_BENCH_DIR");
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

// Opens the dataset on the table file at info.
void openTable(TTable &table, const QFileInfo &info)
{
    table.SetDatabaseName(info.absolutePath());
    table.SetTableName(info.fileName());
    table.Open();
}

void reportMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = double(usage.ru_maxrss);
}

// The yardstick alone (see CatYardstick.h).
void ReadFileBytes(benchmark::State &state)
{
    const QString path = tablePath(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::catSeconds(path, 1));
    state.counters["bytes"] = double(QFile(path).size());
    reportMemory(state);
}

// Opening (one read, one walk of the blocks) and reading two fields of every record.
void FullScan(benchmark::State &state)
{
    const QString path = tablePath(int(state.range(0)));
    bench::RatioToCat ratio(path);
    for (auto _ : state) {
        ratio.start(state);
        const ParadoxTable table(path);
        double sum = 0;
        qsizetype length = 0;
        for (int r = 0; r < table.recordCount(); ++r) {
            length += table.value(r, 0).toString().size();
            sum += table.value(r, 3).toDouble();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
        ratio.stop();
    }
    ratio.report(state);
    reportMemory(state);
}

// The same reads on a table already open: the decoding alone, without the
// file read whose cost is mostly the kernel's.
void ScanOpenTable(benchmark::State &state)
{
    const QString path = tablePath(int(state.range(0)));
    const ParadoxTable table(path);
    bench::RatioToCat ratio(path);
    for (auto _ : state) {
        ratio.start(state);
        double sum = 0;
        qsizetype length = 0;
        for (int r = 0; r < table.recordCount(); ++r) {
            length += table.value(r, 0).toString().size();
            sum += table.value(r, 3).toDouble();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(length);
        ratio.stop();
    }
    ratio.report(state);
    reportMemory(state);
}

// What the wizard does: opening the dataset and reading two fields of every
// row through First/Next and the field objects.
void DataSetScan(benchmark::State &state)
{
    const QFileInfo info(tablePath(int(state.range(0))));
    bench::RatioToCat ratio(info.filePath());
    for (auto _ : state) {
        ratio.start(state);
        TTable table;
        openTable(table, info);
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
        ratio.stop();
    }
    ratio.report(state);
    reportMemory(state);
}

// A table laid out as TARIF (its fields, sizes and 7-field key), rows in key order.
QString tarifPath(int rows)
{
    const QString path = folder().filePath(QStringLiteral("TARIF%1.db").arg(rows));
    if (QFile::exists(path))
        return path;
    bench::writeTarifTable(path, rows);
    return path;
}

// Seconds of the scans by (fields read, rows), for "ratio_to_half".
std::map<std::pair<int, int>, double> &tarifScanSeconds()
{
    static std::map<std::pair<int, int>, double> seconds;
    return seconds;
}

void TarifScan(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const bool twoFields = state.range(1) != 0;
    const QFileInfo info(tarifPath(rows));
    bench::RatioToCat ratio(info.filePath());
    bench::PeakMemory peak;
    double peakKb = 0;
    int read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        peak.reset();
        state.ResumeTiming();
        ratio.start(state);
        TTable table;
        openTable(table, info);
        std::vector<TField *> fields;
        if (twoFields)
            fields = {table.FieldByName(QStringLiteral("Artic")), table.FieldByName(QStringLiteral("PxVtTtc"))};
        else
            for (int f = 0; f < table.FieldCount(); ++f)
                fields.push_back(table.Fields(f));
        read = 0;
        for (table.First(); !table.Eof(); table.Next()) {
            for (TField *field : fields)
                bench::readAsClient(*field);
            ++read;
        }
        table.Close();
        ratio.stop();
        peakKb = std::max(peakKb, peak.aboveResetKb());
    }
    if (read != rows)
        state.SkipWithError("rows missing");
    ratio.report(state);
    state.counters["scan_peak_kb"] = peakKb;
    const int fieldsRead = twoFields ? 2 : 16;
    tarifScanSeconds()[{fieldsRead, rows}] = ratio.runSeconds();
    const auto half = tarifScanSeconds().find({fieldsRead, rows / 2});
    if (half != tarifScanSeconds().end() && half->second > 0)
        state.counters["ratio_to_half"] = ratio.runSeconds() / half->second;
}

// The TARIF table of `rows` rows with its blocks scattered, written on first use.
QString scatteredTarifPath(int rows)
{
    const QString path = folder().filePath(QStringLiteral("EPARS%1.db").arg(rows));
    if (!QFile::exists(path) && !bench::writeScatteredCopy(tarifPath(rows), path))
        return {};
    return path;
}

// Opening the TARIF table's dataset and closing it, reading no row: what
// a scan pays before its first row (the walk of the blocks, the key order).
void TarifOpen(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QFileInfo info(state.range(1) != 0 ? scatteredTarifPath(rows) : tarifPath(rows));
    if (!info.exists()) {
        state.SkipWithError("no scattered copy");
        return;
    }
    bench::RatioToCat ratio(info.filePath());
    for (auto _ : state) {
        ratio.start(state);
        TTable table;
        openTable(table, info);
        table.First();
        benchmark::DoNotOptimize(table.Eof());
        table.Close();
        ratio.stop();
    }
    ratio.report(state);
}

// 100,000 FindKey calls on the open dataset, each moving to its row.
void DataSetFindKey(benchmark::State &state)
{
    const int rows = 500000;
    const QFileInfo info(tablePath(rows));
    TTable table;
    openTable(table, info);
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

// The TARIF sizes, or PARADOX_BENCH_ROWS alone, each with 0 and 1 (two
// fields, or scattered blocks).
void tarifSizes(benchmark::internal::Benchmark *b)
{
    const int chosen = qEnvironmentVariableIntValue("PARADOX_BENCH_ROWS");
    const std::vector<int> sizes = chosen > 0 ? std::vector<int>{chosen} : std::vector<int>{500000, 1000000};
    for (const int second : {0, 1})
        for (const int rows : sizes)
            b->Args({rows, second});
}

} // namespace

BENCHMARK(ReadFileBytes)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScan)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanOpenTable)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetScan)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(TarifScan)
    ->Apply(tarifSizes)
    ->ArgNames({"rows", "two_fields"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
    ->DisplayAggregatesOnly(true);
BENCHMARK(TarifOpen)
    ->Apply(tarifSizes)
    ->ArgNames({"rows", "scattered"})
    ->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(DataSetFindKey)->Unit(benchmark::kMillisecond);
BENCHMARK(FindKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildKeyIndex)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

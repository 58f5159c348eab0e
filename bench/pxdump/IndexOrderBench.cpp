// Reading a table in the order of a secondary index: a one-field index
// (City) against a composite one (QtyCity: Qty, City), by pxdump --index
// (its output thrown away) and by the dataset (IndexName, First/Next, two
// fields of every row read). The table: 72-byte rows in key order, a city
// of 2,000 and a quantity of 1,000 drawn for each, so that neither index
// follows the file's order. Targets: the composite index at most 1.5 times
// the one-field one ("ratio_to_one_field"), and 1,000,000 rows at most 2.2
// times 500,000 ("ratio_to_half").
//
// INDEX_BENCH_DIR, when set, keeps the tables written there between runs.
#include "KeptFolder.h"
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "ToolRun.h"
#include "platform/data/TField.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <tuple>

namespace {

// The table of `rows` rows with both indexes, written on first use.
QString tablePath(int rows)
{
    const QDir dir(bench::keptFolder("INDEX_BENCH_DIR").filePath(QStringLiteral("V%1").arg(rows)));
    const QString path = dir.filePath(QStringLiteral("VILLES.DB"));
    if (QFile::exists(path))
        return path;
    dir.mkpath(QStringLiteral("."));
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 10}, {"City", 'A', 20}, {"Qty", 'I', 4}, {"Price", 'N', 8}, {"Label", 'A', 30}},
                                1, 1252, rows);
        std::uint64_t draw = 20261218;
        for (int i = 0; i < rows; ++i) {
            draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
            writer.setAlpha(0, "C" + QByteArray::number(i).rightJustified(9, '0'));
            writer.setAlpha(1, "Ville " + QByteArray::number((draw >> 33) % 2000));
            writer.setInteger(2, long((draw >> 13) % 1000));
            writer.setDouble(3, i * 0.5);
            writer.setAlpha(4, "Article " + QByteArray::number(i % 777));
            writer.append();
        }
    }
    writeLargePrimaryIndex(path, dir.filePath(QStringLiteral("VILLES.PX")));
    const ParadoxTable table(path);
    ParadoxSecondaryIndex::create(table, {QStringLiteral("City")});
    ParadoxSecondaryIndex::create(table, {QStringLiteral("Qty"), QStringLiteral("City")}, QStringLiteral("QtyCity"));
    return path;
}

QString indexName(bool composite)
{
    return composite ? QStringLiteral("QtyCity") : QStringLiteral("City");
}

// Seconds by (reader, composite, rows), for the ratios.
std::map<std::tuple<int, bool, int>, double> &seconds()
{
    static std::map<std::tuple<int, bool, int>, double> kept;
    return kept;
}

void reportRatios(benchmark::State &state, int reader, bool composite, int rows, double runSeconds)
{
    seconds()[{reader, composite, rows}] = runSeconds;
    const auto oneField = seconds().find({reader, false, rows});
    if (composite && oneField != seconds().end() && oneField->second > 0)
        state.counters["ratio_to_one_field"] = runSeconds / oneField->second;
    const auto half = seconds().find({reader, composite, rows / 2});
    if (half != seconds().end() && half->second > 0)
        state.counters["ratio_to_half"] = runSeconds / half->second;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// range(0): rows; range(1) = 1: the composite index.
void PxdumpIndex(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const bool composite = state.range(1) != 0;
    const QByteArray path = QFile::encodeName(tablePath(rows));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double cpu = 0;
        if (!bench::runTool(PXDUMP_PATH, {"--index", indexName(composite).toUtf8(), path}, cpu)) {
            state.SkipWithError("pxdump failed");
            return;
        }
        total += since(start);
    }
    reportRatios(state, 0, composite, rows, total / double(state.iterations()));
}

void DataSetIndex(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const bool composite = state.range(1) != 0;
    const QFileInfo info(tablePath(rows));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TTable table;
        table.SetDatabaseName(info.absolutePath());
        table.SetTableName(info.fileName());
        table.SetIndexName(indexName(composite));
        table.Open();
        TField *city = table.FieldByName(QStringLiteral("City"));
        TField *price = table.FieldByName(QStringLiteral("Price"));
        qsizetype length = 0;
        double sum = 0;
        int read = 0;
        for (table.First(); !table.Eof(); table.Next()) {
            length += city->AsString().size();
            sum += price->AsFloat();
            ++read;
        }
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(sum);
        if (read != rows) {
            state.SkipWithError("rows missing");
            return;
        }
        total += since(start);
    }
    reportRatios(state, 1, composite, rows, total / double(state.iterations()));
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"rows", "composite"});
    for (const int rows : {100000, 500000, 1000000})
        for (const int composite : {0, 1})
            b->Args({rows, composite});
    b->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

} // namespace

BENCHMARK(PxdumpIndex)->Apply(sizes);
BENCHMARK(DataSetIndex)->Apply(sizes);
BENCHMARK_MAIN();

// pxdump --csv on a table laid out as TARIF (16 fields, 114-byte records,
// a date on every row; 500,000 rows, about 57 MB), its output thrown away,
// against the yardstick of reading the file as cat does (CatYardstick.h).
// Target: at most 15 times the yardstick for every field of every row.
// Counters as RatioToCat gives them; "cpu_ratio_to_cat" counts the tool's
// CPU time, user and system.
//
// PXDUMP_BENCH_BEFORE, when set, names a second pxdump program, run the
// same way in the same process (before:1): ratios before and after a change
// in one run. PXDUMP_BENCH_DIR keeps the table between runs.
#include "CatYardstick.h"
#include "TarifTable.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 500000;

QString tarifPath()
{
    static QTemporaryDir dir;
    const QString kept = qEnvironmentVariable("PXDUMP_BENCH_DIR");
    const QString path = QDir(kept.isEmpty() ? dir.path() : kept).filePath(QStringLiteral("TARIF%1.db").arg(Rows));
    if (QFile::exists(path))
        return path;
    bench::writeTarifTable(path, Rows);
    return path;
}

void PxdumpCsv(benchmark::State &state)
{
    const QByteArray program = state.range(0) == 0 ? QByteArray(PXDUMP_PATH) : qgetenv("PXDUMP_BENCH_BEFORE");
    if (program.isEmpty()) {
        state.SkipWithError("PXDUMP_BENCH_BEFORE is not set");
        return;
    }
    const QString path = tarifPath();
    bench::RatioToCat ratio(path);
    for (auto _ : state) {
        ratio.start(state);
        double cpu = 0;
        if (!bench::runTool(program, {"--csv", QFile::encodeName(path)}, cpu)) {
            state.SkipWithError("pxdump failed");
            return;
        }
        ratio.stop(cpu);
    }
    ratio.report(state);
}

} // namespace

BENCHMARK(PxdumpCsv)->ArgName("before")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();

// A line series of a report chart fed from one iteration of a scripted
// host (X and Y two fields of each occurrence), over 10,000 and 20,000
// occurrences, against asking the same host the same occurrences and
// values and pushing them into two vectors. Targets: the feeding within
// twice the vectors' time ("vs_vectors"), and 20,000 occurrences within
// 2.2 times 10,000 ("ratio" on the larger one's line).
#include "../support/ReportBenchServices.h"
#include "fixtures/reportg/ReportBuilder.h"
#include "fixtures/reportg/TableHost.h"
#include "platform/component/ClassRegistry.h"
#include "reportg/charts/feed/TRGChartFeeder.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGSeriesValue.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/base/TRGIGAParams.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/core/TRGReport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

namespace {

// Times two readers of one scripted host: a plain loop that asks for each occurrence and its two
// values, and the chart feeder filling a line series. Both build the same fixture and measure with
// their own clock, so that the mean seconds per iteration can be kept in these two maps, keyed by
// occurrence count. The maps outlive the single runs: a later benchmark divides its time by one
// stored earlier, which makes the order of registration matter.
std::map<int, double> g_feedSeconds;
std::map<int, double> g_vectorSeconds;

void fromIteration(TRGSeriesValue *source, const QString &field)
{
    source->SetValueType(rgvtIteratField);
    source->SetIIName(QStringLiteral("VENTES"));
    source->SetIFName(field);
    source->SetIFDataType(rgdtNumeric);
}

// A chart whose line series takes MOIS and MONTANT of VENTES.
struct SalesChart
{
    explicit SalesChart(int occurrences)
    {
        // The builder member is constructed before this body runs, so it already exists when the
        // services are installed. The class registrations come before the chart and the series are
        // created.
        bench::installReportBenchServices();
        RegisterReportModelClasses();
        RegisterReportSeriesClasses();
        RegisterClasses({TRGChart::StaticClass(), TRGChartControl::StaticClass()});
        host = new rgfixtures::TableHost(builder.report());
        QList<rgfixtures::TableRow> rows;
        rows.reserve(occurrences);
        // MONTANT jumps about instead of rising: 7919 for i = 1, then 15838 % 10007 = 5831 for i =
        // 2. At 20,000 occurrences the product is 158,380,000, which still fits an int.
        for (int i = 1; i <= occurrences; ++i)
            rows << rgfixtures::TableRow{{QStringLiteral("MOIS"), QString::number(i)},
                                         {QStringLiteral("MONTANT"), QString::number((i * 7919) % 10007)}};
        host->setRows(QStringLiteral("VENTES"), rows);
        chart = new TRGChart(&builder.form());
        chart->SetName(QStringLiteral("Graphe"));
        chart->SetParent(&builder.form());
        series = new TRGLineSeries(&builder.form());
        series->SetName(QStringLiteral("Serie"));
        series->SetParentChart(chart->RGChartControl());
        fromIteration(series->RGXValues(), QStringLiteral("MOIS"));
        fromIteration(series->RGYValues(), QStringLiteral("MONTANT"));
    }

    rgfixtures::ReportBuilder builder;
    rgfixtures::TableHost *host = nullptr;
    TRGChart *chart = nullptr;
    TRGLineSeries *series = nullptr;
};

// Stores the mean time, then adds the counters whose other half has already been measured. With a
// filter that leaves out the 10,000 run or the vectors, the counter is absent rather than divided
// by zero. For example, 0.030 s against 0.020 s gives 1.5.
void reportRatios(benchmark::State &state, int occurrences, double seconds, std::map<int, double> &byCount,
                  const std::map<int, double> *against)
{
    byCount[occurrences] = seconds;
    if (occurrences == 20000 && byCount.count(10000) && byCount[10000] > 0)
        state.counters["ratio"] = seconds / byCount[10000];
    if (against && against->count(occurrences) && against->at(occurrences) > 0)
        state.counters["vs_vectors"] = seconds / against->at(occurrences);
}

void AskIntoVectors(benchmark::State &state)
{
    const int occurrences = int(state.range(0));
    SalesChart sales(occurrences);
    TRGPrint print(&sales.builder.report(), TRGGenerateParams());
    TRGInterfaceIteration iteration;
    iteration.IterationName = QStringLiteral("VENTES");
    TRGInterfaceField month;
    month.Name = QStringLiteral("MOIS");
    month.DataType = rgdtNumeric;
    TRGInterfaceField amount = month;
    amount.Name = QStringLiteral("MONTANT");
    double seconds = 0;
    for (auto _ : state) {
        // Emptied before the clock starts, so that the calls left by one iteration do not pile up
        // in the next and the clearing stays out of the reported seconds.
        sales.host->calls.clear();
        const auto start = std::chrono::steady_clock::now();
        std::vector<double> xs;
        std::vector<double> ys;
        // Occurrences are numbered from 1, and the first number the host refuses ends the loop, so
        // the count is never passed in.
        for (std::uint32_t n = 1; sales.host->NeedIteration(&print, iteration, nullptr, n); ++n) {
            TRGIGAFieldParams params;
            TRGData x;
            TRGData y;
            sales.host->NeedFieldDataOf(&print, iteration, params, x, month);
            sales.host->NeedFieldDataOf(&print, iteration, params, y, amount);
            xs.push_back(double(x.Extended));
            ys.push_back(double(y.Extended));
        }
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportRatios(state, occurrences, seconds / double(state.iterations()), g_vectorSeconds, nullptr);
}

void FeedLineSeries(benchmark::State &state)
{
    const int occurrences = int(state.range(0));
    SalesChart sales(occurrences);
    TRGPrint print(&sales.builder.report(), TRGGenerateParams());
    // One feeder, taken by reference from the print, serves all iterations; from the second on it
    // feeds a series that has already been filled.
    TRGChartFeeder &feeder = print.KindState<TRGChartFeeder>();
    double seconds = 0;
    for (auto _ : state) {
        sales.host->calls.clear();
        const auto start = std::chrono::steady_clock::now();
        feeder.FeedChart(sales.chart);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Checked after the last feeding, so it catches points added on top of an earlier feeding as
    // well as missing ones.
    if (sales.series->Count() != occurrences)
        state.SkipWithError("the series did not get every occurrence");
    reportRatios(state, occurrences, seconds / double(state.iterations()), g_feedSeconds, &g_vectorSeconds);
}

// The vectors go first and 10,000 before 20,000, because each ratio needs its divisor stored
// beforehand.
BENCHMARK(AskIntoVectors)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(FeedLineSeries)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

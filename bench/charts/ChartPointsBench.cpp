// A series filled with points and asked its X and Y extremes, against the
// same values pushed into two vectors and scanned for their minimum and
// maximum. Target: the series within twice the vectors' time.
#include "reportg/charts/model/TLineSeries.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int Points = 1000000;

// Values that go up and down, so that neither extreme is at an end.
double yOf(int i)
{
    return double((qint64(i) * 7919) % 10007) - 5000.0;
}

void SeriesAddAndExtremes(benchmark::State &state)
{
    for (auto _ : state) {
        TLineSeries series(nullptr);
        for (int i = 0; i < Points; ++i)
            series.AddXY(i, yOf(i));
        benchmark::DoNotOptimize(series.MinXValue());
        benchmark::DoNotOptimize(series.MaxXValue());
        benchmark::DoNotOptimize(series.MinYValue());
        benchmark::DoNotOptimize(series.MaxYValue());
    }
    state.SetItemsProcessed(state.iterations() * Points);
}

void TwoVectorsAndExtremes(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<double> xs;
        std::vector<double> ys;
        for (int i = 0; i < Points; ++i) {
            xs.push_back(i);
            ys.push_back(yOf(i));
        }
        const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
        const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
        benchmark::DoNotOptimize(*minX);
        benchmark::DoNotOptimize(*maxX);
        benchmark::DoNotOptimize(*minY);
        benchmark::DoNotOptimize(*maxY);
    }
    state.SetItemsProcessed(state.iterations() * Points);
}

BENCHMARK(SeriesAddAndExtremes)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoVectorsAndExtremes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

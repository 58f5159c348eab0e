// A report field's number formatting (rgFormatFloat: the section's decimals,
// rounding, then FormatFloat) against FormatFloat alone, on the same
// 1,000,000 values and formats (the argument picks the format). Target: rgFormatFloat takes at most 1.5 times
// as long ("ratio", in processor time of the running thread, which other
// work on a shared machine disturbs less than the elapsed time).
#include "reportg/model/text/RGNumberFormat.h"
#include "platform/rtl/SysUtils.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <random>
#include <vector>

namespace {

constexpr int ValueCount = 1'000'000;

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Amounts as reports show them: mostly positive, some negative, some zero,
// from cents to millions, with more decimals than the formats keep.
const std::vector<long double> &values()
{
    static const std::vector<long double> v = [] {
        std::mt19937_64 random(20261215);
        std::uniform_real_distribution<double> magnitude(-2, 6.5);
        std::uniform_int_distribution<int> kind(0, 9);
        std::vector<long double> out;
        out.reserve(ValueCount);
        for (int i = 0; i < ValueCount; ++i) {
            const int k = kind(random);
            const long double x = std::pow(10.0L, magnitude(random));
            out.push_back(k == 0 ? 0.0L : k <= 2 ? -x : x);
        }
        return out;
    }();
    return v;
}

const QString formats[] = {QStringLiteral("#,##0.00;-#,##0.00;0"), QStringLiteral("0.000"),
                           QStringLiteral("'Total : '#,##0.0 €"), QStringLiteral("#,##0")};

// Both conversions run in turn on blocks of 10,000 values, so that a change
// of load on a shared machine weighs on both alike.
void FormatBothWays(benchmark::State &state)
{
    constexpr int Block = 10'000;
    const QString &format = formats[state.range(0)];
    const std::vector<long double> &all = values();
    double platform = 0;
    double report = 0;
    for (auto _ : state) {
        for (int from = 0; from < ValueCount; from += Block) {
            double start = threadSeconds();
            for (int i = from; i < from + Block; ++i)
                benchmark::DoNotOptimize(FormatFloat(format, all[size_t(i)]));
            platform += threadSeconds() - start;
            start = threadSeconds();
            for (int i = from; i < from + Block; ++i)
                benchmark::DoNotOptimize(rgFormatFloat(format, rgrkRoundOff, rgrcEuro, all[size_t(i)]));
            report += threadSeconds() - start;
        }
    }
    const double n = double(state.iterations());
    state.counters["FormatFloat_ms"] = platform / n * 1000;
    state.counters["rgFormatFloat_ms"] = report / n * 1000;
    state.counters["ratio"] = report / platform;
}

} // namespace

BENCHMARK(FormatBothWays)->DenseRange(0, 3)->MinTime(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

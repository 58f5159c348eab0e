// Reading a Wine registry file of nested keys, 128 and 256 KB (range(0), in
// KB). DeepKey: one key whose path fills the file; KeyChain: key lines that
// each go one level deeper, as a file of nested keys lists them. "heap_bytes"
// is the heap the parsed file holds, "heap_ratio" and "time_ratio" those of
// 256 KB over 128 KB: both should stay under 2.2 (linear). Times are the
// reading thread's processor time, which other work on a shared machine
// disturbs less than the elapsed time.
#include "platform/rtl/RegistryFile.h"

#include <QTemporaryDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>
#include <map>

namespace {

const QByteArray kHeader = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";

QByteArray deepKey(qsizetype bytes)
{
    QByteArray text = kHeader + "[Software";
    while (text.size() < bytes - 16)
        text += "\\\\Cle";
    return text + "] 0\n\"V\"=\"1\"\n";
}

QByteArray keyChain(qsizetype bytes)
{
    QByteArray text = kHeader;
    QByteArray path = "Software";
    while (text.size() + path.size() + 24 < bytes) {
        text += "[" + path + "] 0\n\"V\"=\"1\"\n";
        path += "\\\\C";
    }
    return text;
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Heap in use, mapped blocks included.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

std::map<std::pair<int, int>, std::pair<double, double>> g_measures; // (shape, KB) -> (seconds, heap bytes)

void read(benchmark::State &state, int shape, QByteArray (*make)(qsizetype))
{
    const int kb = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("system.reg"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(make(qsizetype(kb) * 1024));
    file.close();
    double seconds = 0;
    double heap = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        const double start = threadSeconds();
        {
            RegistryFile registry(path);
            seconds += threadSeconds() - start;
            heap = heapBytes() - before;
            benchmark::DoNotOptimize(registry.keyExists(QStringLiteral("HKLM\\Software")));
        }
    }
    seconds /= double(state.iterations());
    g_measures[{shape, kb}] = {seconds, heap};
    state.counters["heap_bytes"] = heap;
    if (const auto half = g_measures.find({shape, kb / 2}); half != g_measures.end()) {
        state.counters["time_ratio"] = seconds / half->second.first;
        state.counters["heap_ratio"] = heap / half->second.second;
    }
}

void DeepKey(benchmark::State &state) { read(state, 0, deepKey); }
void KeyChain(benchmark::State &state) { read(state, 1, keyChain); }

} // namespace

BENCHMARK(DeepKey)->Arg(128)->Arg(256)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyChain)->Arg(128)->Arg(256)->MinTime(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

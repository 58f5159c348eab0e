// Reading RTF into a document. Bookmarks/N: N bookmarks, each around a
// word of its own paragraph; TableRows/N: a table of N rows of three cells.
// Reading time should follow the input's size: N and 2N at most 2.2 times
// apart ("ratio" on the larger size is its time over the smaller one's, in
// processor time of the reading thread, which other work on a shared machine
// disturbs less than the elapsed time).
#include "platform/rtf/RtfReader.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <map>

namespace {

QByteArray bookmarks(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 0; i < n; ++i) {
        const QByteArray name = "Signet" + QByteArray::number(i);
        rtf += "Texte {\\*\\bkmkstart " + name + "}valeur " + QByteArray::number(i) + "{\\*\\bkmkend " + name
            + "} fin.\\par\n";
    }
    return rtf + "}";
}

QByteArray tableRows(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < n; ++i) {
        rtf += "\\trowd\\trgaph70\\cellx2000\\cellx4000\\cellx6000\\intbl A" + QByteArray::number(i)
            + "\\cell B\\cell C\\cell\\row\n";
    }
    return rtf + "\\pard\\par}";
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds per read, by size, for the ratio of the larger size.
std::map<int, double> g_seconds[2];

void read(benchmark::State &state, int kind, const std::function<QByteArray(int)> &make)
{
    const int n = int(state.range(0));
    const QByteArray rtf = make(n);
    double total = 0;
    for (auto _ : state) {
        QTextDocument document;
        const double start = threadSeconds();
        RtfReader::read(rtf, document);
        total += threadSeconds() - start;
        benchmark::DoNotOptimize(document.characterCount());
    }
    g_seconds[kind][n] = total / double(state.iterations());
    state.counters["bytes"] = double(rtf.size());
    if (g_seconds[kind].count(n / 2))
        state.counters["ratio"] = g_seconds[kind][n] / g_seconds[kind][n / 2];
}

void Bookmarks(benchmark::State &state) { read(state, 0, bookmarks); }
void TableRows(benchmark::State &state) { read(state, 1, tableRows); }

} // namespace

BENCHMARK(Bookmarks)->Arg(10000)->Arg(20000)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(TableRows)->Arg(25000)->Arg(50000)->MinTime(5)->Unit(benchmark::kMillisecond);

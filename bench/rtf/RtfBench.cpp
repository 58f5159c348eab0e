// Reading RTF into a document. Bookmarks/N: N bookmarks, each around a
// word of its own paragraph; TableRows/N: a table of N rows of three cells;
// NestedBookmarks/N, UnclosedBookmarks/N: N bookmarks each opened inside the
// previous one (closed in turn, or never); Numbering/N: N paragraphs each
// with its bullet; DecimalNumbering/N: N paragraphs numbered 1 to N; Fonts/N: N words each in a font of its own; TabStops/N:
// N paragraphs each with a tab stop of its own; TablesOfTheirOwnWidths/N,
// TablesOfEqualWidths/N: N paragraphs each followed by a table of one row of
// two cells, the widths different in each table or the same in all. "peakMB" is the process's
// largest resident size so far.
// Reading time should follow the input's size: N and 2N at most 2.2 times
// apart ("ratio" on the larger size is its time over the smaller one's, in
// processor time of the reading thread, which other work on a shared machine
// disturbs less than the elapsed time).
#include "platform/rtf/RtfReader.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <ctime>
#include <sys/resource.h>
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

QByteArray nestedBookmarks(int n, bool closed)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < n; ++i)
        rtf += "{\\*\\bkmkstart B" + QByteArray::number(i) + "}mot ";
    for (int i = n - 1; closed && i >= 0; --i)
        rtf += "{\\*\\bkmkend B" + QByteArray::number(i) + "}fin ";
    return rtf + "}";
}

QByteArray numbering(int n, const QByteArray &level)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < n; ++i)
        rtf += "\\pard{\\*\\pn" + level + "}Article " + QByteArray::number(i) + "\\par\n";
    return rtf + "}";
}

QByteArray fonts(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " Police" + QByteArray::number(i) + ";}";
    rtf += "}";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " mot }";
    return rtf + "}";
}

QByteArray tabStops(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < n; ++i)
        rtf += "\\pard\\tx" + QByteArray::number(100 + i) + " a\\tab b\\par\n";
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

// One two-cell table per paragraph, its widths its own (1000+i and 3000+i
// twips) or the same for all.
QByteArray tables(int n, bool widthsDiffer)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < n; ++i) {
        const int step = widthsDiffer ? i : 0;
        rtf += "\\pard Paragraphe " + QByteArray::number(i) + "\\par\\trowd\\cellx" + QByteArray::number(1000 + step)
            + "\\cellx" + QByteArray::number(3000 + step) + "\\intbl A\\cell B\\cell\\row\n";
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
std::map<int, double> g_seconds[10];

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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = double(usage.ru_maxrss) / 1024.0;
    if (g_seconds[kind].count(n / 2))
        state.counters["ratio"] = g_seconds[kind][n] / g_seconds[kind][n / 2];
}

void Bookmarks(benchmark::State &state) { read(state, 0, bookmarks); }
void TableRows(benchmark::State &state) { read(state, 1, tableRows); }
void NestedBookmarks(benchmark::State &state) { read(state, 2, [](int n) { return nestedBookmarks(n, true); }); }
void UnclosedBookmarks(benchmark::State &state) { read(state, 3, [](int n) { return nestedBookmarks(n, false); }); }
void Numbering(benchmark::State &state) { read(state, 4, [](int n) { return numbering(n, "\\pnlvlblt"); }); }
void DecimalNumbering(benchmark::State &state)
{
    read(state, 7, [](int n) { return numbering(n, "\\pnlvlbody\\pndec"); });
}
void Fonts(benchmark::State &state) { read(state, 5, fonts); }
void TabStops(benchmark::State &state) { read(state, 6, tabStops); }
void TablesOfTheirOwnWidths(benchmark::State &state) { read(state, 8, [](int n) { return tables(n, true); }); }
void TablesOfEqualWidths(benchmark::State &state) { read(state, 9, [](int n) { return tables(n, false); }); }

} // namespace

BENCHMARK(Bookmarks)->Arg(10000)->Arg(20000)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(TableRows)->Arg(25000)->Arg(50000)->MinTime(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Fonts)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TabStops)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Numbering)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DecimalNumbering)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedBookmarks)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TablesOfTheirOwnWidths)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TablesOfEqualWidths)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UnclosedBookmarks)->Arg(10000)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);

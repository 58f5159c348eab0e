// Expanding a word-processing template. Generate/N: an iteration table whose
// body is 2 rows of 3 cells, 6 merge fields, over N occurrences; StraightFill/N:
// the same 2N rows of values put straight into a QTextDocument table, the
// floor the expansion is compared with; GenerateRich/N: a body whose cells
// hold a nested table, a list and a spanning cell, copied per occurrence.
// Expected: Generate 10000 at most 2.2 times Generate 5000, and Generate at
// most 4 times StraightFill of the same N; GenerateRich 1000 at most 2.2
// times GenerateRich 500 ("ratioMin" and "ratioMedian" compare with the
// smaller size, "vsStraightMin" and "vsStraightMedian" with StraightFill, in
// processor time of the thread; read them on a size's last repetition). The generated document is not laid out:
// its pages are made when first asked for.
#include "reportg/wordprocessing/TRGWPRichTextParser.h"
#include "reportg/model/text/RGWordProcessingDocument.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

QByteArray cellWithField(const QByteArray &name)
{
    return "\\pard\\intbl {\\field{\\*\\fldinst MERGEFIELD IF_Lignes." + name + "}{\\fldrslt <" + name + ">}}\\cell ";
}

// The title and body label rows, then the body rows.
QByteArray iterationTemplate(const QByteArray &bodyRows)
{
    const QByteArray def3 = "\\trowd\\cellx2000\\cellx4000\\cellx6000 ";
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\pard Avant\\par\n";
    rtf += def3 + "\\pard\\intbl {\\*\\bkmkstart I_Lignes}{\\*\\bkmkend I_Lignes}{\\*\\bkmkstart IR_T_}{\\*\\bkmkend "
                  "IR_T_}Titre\\cell \\pard\\intbl\\cell \\pard\\intbl\\cell \\row\n";
    rtf += def3 + "\\pard\\intbl {\\*\\bkmkstart IR_B_}{\\*\\bkmkend IR_B_}corps\\cell \\pard\\intbl\\cell "
                  "\\pard\\intbl\\cell \\row\n";
    return rtf + bodyRows + "\\pard Apr\\'e8s\\par}";
}

QByteArray plainBody()
{
    const QByteArray def3 = "\\trowd\\cellx2000\\cellx4000\\cellx6000 ";
    return def3 + cellWithField("Code") + cellWithField("Libelle") + cellWithField("Qte") + "\\row\n" + def3
           + cellWithField("Prix") + cellWithField("Remise") + cellWithField("Total") + "\\row\n";
}

// A nested table of one row holding a field, a list of two items, and a
// second row whose last cell spans two columns.
QByteArray richBody()
{
    const QByteArray nested = "\\pard\\intbl\\itap2 {\\field{\\*\\fldinst MERGEFIELD IF_Lignes.Prix}{\\fldrslt <Prix>}}"
                              "\\nestcell {\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}{\\nonesttables\\par}"
                              "\\pard\\intbl\\itap1 \\cell ";
    const QByteArray list = "\\pard\\intbl {\\pn\\pnlvlblt}{\\field{\\*\\fldinst MERGEFIELD IF_Lignes.Qte}{\\fldrslt "
                            "<Qte>}}\\par {\\pn\\pnlvlblt}second\\cell ";
    return "\\trowd\\cellx2000\\cellx4000\\cellx6000 " + cellWithField("Code") + nested + list + "\\row\n"
           + "\\trowd\\cellx2000\\cellx6000 " + cellWithField("Libelle") + cellWithField("Total") + "\\row\n";
}

// Every repetition's time, by benchmark kind and size.
std::map<std::pair<int, int>, std::vector<double>> &seconds()
{
    static std::map<std::pair<int, int>, std::vector<double>> table;
    return table;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t half = times.size() / 2;
    return times.size() % 2 ? times[half] : (times[half - 1] + times[half]) / 2;
}

// The ratios of two sides measured alike, from the repetitions so far: the
// fastest against the fastest, the median against the median. The last
// repetition's counters hold the figures over all of them.
void compare(benchmark::State &state, const char *name, const std::vector<double> &times,
             const std::vector<double> &against)
{
    if (against.empty() || *std::min_element(against.begin(), against.end()) <= 0)
        return;
    state.counters[std::string(name) + "Min"] =
        *std::min_element(times.begin(), times.end()) / *std::min_element(against.begin(), against.end());
    state.counters[std::string(name) + "Median"] = median(times) / median(against);
}

void report(benchmark::State &state, int kind, double elapsed)
{
    const int n = int(state.range(0));
    std::vector<double> &times = seconds()[{kind, n}];
    times.push_back(elapsed);
    if (const auto half = seconds().find({kind, n / 2}); half != seconds().end())
        compare(state, "ratio", times, half->second);
    if (kind == 0)
        if (const auto floor = seconds().find({1, n}); floor != seconds().end())
            compare(state, "vsStraight", times, floor->second);
}

void expand(benchmark::State &state, int kind, const QByteArray &rtf)
{
    const int n = int(state.range(0));
    double elapsed = 0;
    for (auto _ : state) {
        TRGWPRichTextParser parser;
        int current = 0;
        parser.OnNextOccurrence = [&](TRGWPRichTextParser &, const QString &, bool &has, quint32 &counter) {
            has = int(counter) < n;
            if (has)
                current = int(++counter);
        };
        parser.OnFieldText = [&](TRGWPRichTextParser &, const QString &name, QString &value) {
            value = name + QString::number(current);
        };
        const double start = threadSeconds();
        auto document = parser.Generate(rtf);
        elapsed = threadSeconds() - start;
        benchmark::DoNotOptimize(document->BodyUnlaid().characterCount());
    }
    report(state, kind, elapsed);
}

void Generate(benchmark::State &state)
{
    expand(state, 0, iterationTemplate(plainBody()));
}

void GenerateRich(benchmark::State &state)
{
    expand(state, 2, iterationTemplate(richBody()));
}

void StraightFill(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QStringList names{"Code", "Libelle", "Qte", "Prix", "Remise", "Total"};
    double elapsed = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextTable *table = cursor.insertTable(2 * n, 3);
        for (int i = 0; i < n; ++i)
            for (int f = 0; f < 6; ++f)
                table->cellAt(2 * i + f / 3, f % 3).firstCursorPosition().insertText(names[f] + QString::number(i + 1));
        elapsed = threadSeconds() - start;
        benchmark::DoNotOptimize(document.characterCount());
    }
    report(state, 1, elapsed);
}

} // namespace

BENCHMARK(StraightFill)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(Generate)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(GenerateRich)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// Breaking a field's text into lines: word-wrapped texts of 10,000 and
// 20,000 words, and a single word of 5,000 and 10,000 characters after a
// short one (cut to the width), measured with the fixed-advance measurer.
// Target: twice the input takes at most 2.2 times as long (linear).
#include "reportg/model/text/RGLineBreaker.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/TFont.h"

#include <benchmark/benchmark.h>

namespace {

const FixedAdvanceMeasurer &benchMeasurer()
{
    static const FixedAdvanceMeasurer measurer;
    return measurer;
}

RGLineBreaker::Measure benchMeasure()
{
    static const TFont font;
    return [](const QString &text) { return benchMeasurer().textWidth(font, text); };
}

QString wordsText(int words)
{
    static const char *const sample[] = {"le", "montant", "hors", "taxe", "de", "la", "facture", "mensuelle"};
    QString text;
    for (int i = 0; i < words; ++i) {
        text += QLatin1String(sample[i % 8]);
        text += (i % 97 == 96) ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    return text;
}

void BM_WrappedWords(benchmark::State &state)
{
    const QString text = wordsText(int(state.range(0)));
    const RGLineBreaker::Measure measure = benchMeasure();
    for (auto _ : state)
        benchmark::DoNotOptimize(RGLineBreaker::Break(text, 280, true, false, measure));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrappedWords)->Arg(10000)->Arg(20000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_SingleLongWord(benchmark::State &state)
{
    const QString text = QStringLiteral("ab ") + QString(int(state.range(0)), QLatin1Char('x'));
    const RGLineBreaker::Measure measure = benchMeasure();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RGLineBreaker::Break(text, 280, true, false, measure));
        benchmark::DoNotOptimize(RGLineBreaker::Break(text, 280, false, false, measure));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SingleLongWord)->Arg(5000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

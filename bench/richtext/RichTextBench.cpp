// Drawing a rich text page by page from its continuation position, as a
// field control does over the pages of a report: loading, laying out and
// drawing every page of a text of N pages (pages 1000 pixels high, 600
// wide, at 96 pixels per inch). Each page goes on from where the last one
// stopped, with no new layout from the start: 100 pages should take at most
// 2.2 times as long as 50 ("ratio" on the larger size, in processor time of
// the thread, which other work on a shared machine disturbs less).
#include "kordan/utils/kdRichText.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "reportg/model/text/RGRichTextDocument.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>

namespace {

constexpr int PageWidth = 600;
constexpr int PageHeight = 1000;

// About 33 paragraphs of two lines fill a page.
QString richTextOfPages(int pages)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ";
    for (int i = 0; i < pages * 33; ++i)
        rtf += "{\\b Paragraphe " + QByteArray::number(i)
            + "} : le relev\\'e9 des factures du mois est joint \\'e0 ce courrier, avec le d\\'e9tail "
              "des r\\'e8glements re\\'e7us, des avoirs et des \\'e9ch\\'e9ances \\'e0 venir.\\par\n";
    return kdRichTextString(rtf + "}");
}

class PainterCanvas : public RecordingCanvas
{
public:
    explicit PainterCanvas(QPainter *painter)
        : RecordingCanvas(std::make_shared<FixedAdvanceMeasurer>()), m_painter(painter)
    {
    }
    QPainter *painter() const override { return m_painter; }

private:
    QPainter *m_painter;
};

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::map<int, double> g_seconds;

void PageByPage(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString text = richTextOfPages(pages);
    QImage page(PageWidth, PageHeight, QImage::Format_RGB32);
    double total = 0;
    int drawn = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        RGRichTextDocument document(std::make_shared<FixedAdvanceMeasurer>());
        document.Load(text);
        QPainter painter(&page);
        PainterCanvas canvas(&painter);
        drawn = 0;
        for (int position = 0; position < document.Length(); ++drawn) {
            const int next = document.DrawFrom(canvas, QRect(0, 0, PageWidth, PageHeight), position, 1.0L);
            if (next <= position)
                break;
            position = next;
        }
        total += threadSeconds() - start;
    }
    g_seconds[pages] = total / double(state.iterations());
    state.counters["pages"] = drawn;
    if (g_seconds.count(pages / 2))
        state.counters["ratio"] = g_seconds[pages] / g_seconds[pages / 2];
}

} // namespace

BENCHMARK(PageByPage)->Arg(50)->Arg(100)->MinTime(3)->Unit(benchmark::kMillisecond);

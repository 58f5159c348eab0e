// A dense table page (60 rows x 8 columns, a framed cell and a text each)
// drawn straight onto an image, and recorded then replayed onto the same
// image: the record may cost at most 1.3 times the direct drawing. Line
// compression of 100,000 and 200,000 segments: the larger at most 2.2 times
// the smaller. The bytes of one dense page record are given as a counter.
#include "platform/print/PagePlayer.h"
#include "platform/print/RecordingPaintDevice.h"
#include "../support/DenseTablePage.h"
#include "platform/print/TCanvas.h"
#include "reportg/model/core/TRGLines.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Dpi = 150;
const QSize Sheet(1240, 1754); // A4 at 150 dpi

QImage sheetImage()
{
    QImage image(Sheet, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(Dpi / 0.0254));
    image.setDotsPerMeterY(int(Dpi / 0.0254));
    return image;
}

void BM_DensePageDirect(benchmark::State &state)
{
    QImage image = sheetImage();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(&painter, Dpi, Dpi);
        bench::drawDenseTablePage(canvas, Dpi);
    }
}
BENCHMARK(BM_DensePageDirect)->Unit(benchmark::kMillisecond);

void BM_DensePageRecordedAndReplayed(benchmark::State &state)
{
    QImage image = sheetImage();
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto record = bench::recordDenseTablePage(Dpi, Sheet);
        image.fill(Qt::white);
        QPainter painter(&image);
        PagePlayer::play(*record, painter, 1.0, 1.0);
        bytes = record->byteSize();
    }
    state.counters["bytes_per_record"] = double(bytes);
}
BENCHMARK(BM_DensePageRecordedAndReplayed)->Unit(benchmark::kMillisecond);

void BM_DensePageReplayOnly(benchmark::State &state)
{
    QImage image = sheetImage();
    const auto record = bench::recordDenseTablePage(Dpi, Sheet);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PagePlayer::play(*record, painter, 1.0, 1.0);
    }
    state.counters["primitives"] = double(record->primitives().size());
    state.counters["bytes_per_record"] = double(record->byteSize());
}
BENCHMARK(BM_DensePageReplayOnly)->Unit(benchmark::kMillisecond);

// Table borders as a page of frames records them: short horizontal and
// vertical segments on a grid, in two pens, plus a few oblique ones.
TRGLines tableSegments(int count)
{
    std::mt19937 random(42);
    TRGLines lines;
    for (int i = 0; i < count; ++i) {
        RGCanvas::TRGLine &line = lines.Add();
        const int row = int(random() % 4000), col = int(random() % 500);
        const int kind = int(random() % 10);
        if (kind < 5) {
            line.X1 = col * 10;
            line.X2 = line.X1 + 10;
            line.Y1 = line.Y2 = row * 7;
        } else if (kind < 9) {
            line.X1 = line.X2 = col * 10;
            line.Y1 = row * 7;
            line.Y2 = line.Y1 + 7;
        } else {
            line.X1 = col * 10;
            line.Y1 = row * 7;
            line.X2 = line.X1 + 5;
            line.Y2 = line.Y1 + 3;
        }
        line.Pen.Width = 1 + int(random() % 2);
    }
    return lines;
}

void BM_CompressLines(benchmark::State &state)
{
    const TRGLines source = tableSegments(int(state.range(0)));
    size_t merged = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TRGLines lines = source;
        state.ResumeTiming();
        merged = lines.Compress(7).items().size();
        benchmark::DoNotOptimize(merged);
    }
    state.counters["segments"] = double(state.range(0));
    state.counters["merged"] = double(merged);
}
BENCHMARK(BM_CompressLines)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

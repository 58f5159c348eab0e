// A dense table page (60 rows x 8 columns, a framed cell and a text each)
// recorded at a 600 dpi printer's resolution, painted the way the preview
// paints it (its placement, the zoom through the painter's transform) at
// 100 % and at a fit zoom of 50 %, against the same page drawn directly at
// that scale: the preview may cost at most 1.3 times the direct drawing.
#include "platform/print/RecordingPaintDevice.h"
#include "../support/DenseTablePage.h"
#include "platform/print/TCanvas.h"
#include "reportg/preview/RGPreviewPainting.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int Dpi = 600;
const QSize Sheet(4961, 7016); // A4 at 600 dpi

// The page control at a zoom: the sheet at 96 dpi, scaled.
QImage controlImage(int zoom)
{
    return QImage(Sheet.width() * 96 / Dpi * zoom / 100 + 4, Sheet.height() * 96 / Dpi * zoom / 100 + 4,
                  QImage::Format_ARGB32_Premultiplied);
}

void BM_DirectAtZoom(benchmark::State &state)
{
    const int zoom = int(state.range(0));
    QImage image = controlImage(zoom);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(1, 1);
        painter.scale(zoom / 100.0 * 96 / Dpi, zoom / 100.0 * 96 / Dpi);
        TCanvas canvas(&painter, Dpi, Dpi);
        bench::drawDenseTablePage(canvas, Dpi);
    }
}
BENCHMARK(BM_DirectAtZoom)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_PreviewAtZoom(benchmark::State &state)
{
    const int zoom = int(state.range(0));
    QImage image = controlImage(zoom);
    const auto record = bench::recordDenseTablePage(Dpi, Sheet);
    TRGPreviewPageTarget target;
    target.Target = QRect(0, 0, Sheet.width() * 96 / Dpi, Sheet.height() * 96 / Dpi);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        rgPaintPreviewRecord(painter, *record, target, zoom);
    }
}
BENCHMARK(BM_PreviewAtZoom)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

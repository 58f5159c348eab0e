// A line chart of 10,000 and 20,000 points: filled into the chart model,
// laid out and drawn by the renderer into a page record, the record played
// onto an image; against QPainter drawing the same polyline, axes, ticks
// and labels straight onto the image. Targets: the chart within twice the
// direct drawing; 20,000 points within 2.2 times 10,000.
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/render/ChartRenderer.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times one curve drawn through the chart model, page record and player, and again by hand with a
// polyline scaled to its own extremes. Both sides compute their points inside the timed loop from
// the same function, the number of points being the benchmark argument. Only the image is kept
// from one iteration to the next; the chart, or the vector and polygon, is built anew.
const QSize kSize(800, 600);

// A sine of 100 plus a sawtooth of 0 to 16 lies between -100 and 116, so the curve crosses zero
// and the direct drawing cannot assume a base of 0.
double yOf(int i)
{
    return std::sin(i / 50.0) * 100 + (i % 17);
}

void ChartThroughRecord(benchmark::State &state)
{
    const int points = int(state.range(0));
    QImage image(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        THeadlessForm form(nullptr);
        auto *chart = new TCustomChart(&form);
        auto *series = new TLineSeries(&form);
        series->SetParentChart(chart);
        for (int i = 0; i < points; ++i)
            series->AddXY(i, yOf(i));
        const std::shared_ptr<PageRecord> record = ChartRenderer::Record(*chart, kSize);
        QPainter painter(&image);
        PagePlayer::play(*record, painter, 1, 1);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * points);
}

void DirectPainter(benchmark::State &state)
{
    const int points = int(state.range(0));
    QImage image(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        std::vector<double> ys(static_cast<size_t>(points), 0.0);
        for (int i = 0; i < points; ++i)
            ys[size_t(i)] = yOf(i);
        // The extremes are needed before any drawing, since both the vertical labels and the curve
        // are scaled by them.
        const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
        const QRectF area(60, 40, 620, 500);
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.bottomLeft(), area.topLeft());
        for (int k = 0; k <= 10; ++k) {
            const double x = area.left() + area.width() * k / 10;
            const double y = area.bottom() - area.height() * k / 10;
            painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
            painter.drawText(QPointF(x - 10, area.bottom() + 18), QString::number(points * k / 10));
            painter.drawLine(QPointF(area.left() - 4, y), QPointF(area.left(), y));
            painter.drawText(QPointF(area.left() - 40, y + 4), QString::number(*lo + (*hi - *lo) * k / 10, 'f', 0));
        }
        QPolygonF line;
        line.reserve(points);
        // Point 0 falls on x = 60 and the last on x = 680; the lowest value sits on y = 540 and
        // the highest on y = 40. The divisions need at least two points and two different values.
        for (int i = 0; i < points; ++i)
            line << QPointF(area.left() + area.width() * i / (points - 1),
                            area.bottom() - area.height() * (ys[size_t(i)] - *lo) / (*hi - *lo));
        painter.setPen(Qt::red);
        painter.drawPolyline(line);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * points);
}

// Twice the points in 2.2 times the time means that the items per second may fall to about 0.91 of
// the smaller run's.
BENCHMARK(ChartThroughRecord)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectPainter)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

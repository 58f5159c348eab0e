// 500 bars in 3D: filled into the chart model, laid out and drawn in depth
// by the renderer into a page record, the record played onto an image;
// against QPainter drawing the same boxes (front, top and darker side),
// walls, axes, ticks and labels straight onto the image. Target: the chart
// within three times the direct drawing.
#include "reportg/charts/model/TBarSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/render/ChartRenderer.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Draws the same 500 bar values in two ways onto an 800 by 600 image and times both. One way goes
// through the chart model, its page record and the player; the other projects the boxes by hand
// inside a fixed frame. Both take their bar heights from the same value function and count 500
// items per iteration, so their rates compare directly. The image is allocated once before each
// loop, while the form, the chart and its filling are part of the timed work.
const QSize kSize(800, 600);
constexpr int kBars = 500;

// A sine of 40 around 50 plus a sawtooth of 0 to 10 stays between 10 and 100, which the hand-drawn
// axis of 0 to 100 relies on. Bar 0 is 50; bar 10 is 50 + 19.2 + 10, about 79.2.
double valueOf(int i)
{
    return 50 + std::sin(i / 20.0) * 40 + (i % 11);
}

void ChartThroughRecord(benchmark::State &state)
{
    QImage image(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        THeadlessForm form(nullptr);
        auto *chart = new TCustomChart(&form);
        chart->SetView3D(true);
        auto *series = new TBarSeries(&form);
        series->SetParentChart(chart);
        for (int i = 0; i < kBars; ++i)
            series->Add(valueOf(i));
        const std::shared_ptr<PageRecord> record = ChartRenderer::Record(*chart, kSize);
        QPainter painter(&image);
        PagePlayer::play(*record, painter, 1, 1);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kBars);
}

void DirectPainter(benchmark::State &state)
{
    QImage image(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        const QRectF area(60, 60, 660, 480);
        const double depth = 60;
        // Depth is a shift to the right and up by the same amount, y growing downwards: at depth
        // 60 the corner (60, 60) lands on (120, 0), so the frame still fits the image.
        const auto back = [&](QPointF p, double z) { return QPointF(p.x() + z, p.y() - z); };
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(area.translated(depth, -depth));
        painter.drawPolygon(QPolygonF({area.topLeft(), back(area.topLeft(), depth), back(area.bottomLeft(), depth),
                                       area.bottomLeft()}));
        painter.drawPolygon(QPolygonF({area.bottomLeft(), back(area.bottomLeft(), depth),
                                       back(area.bottomRight(), depth), area.bottomRight()}));
        for (int k = 0; k <= 10; ++k) {
            const double x = area.left() + area.width() * k / 10;
            const double y = area.bottom() - area.height() * k / 10;
            painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
            painter.drawText(QPointF(x - 10, area.bottom() + 18), QString::number(kBars * k / 10));
            painter.drawLine(QPointF(area.left() - 4, y), QPointF(area.left(), y));
            painter.drawText(QPointF(area.left() - 40, y + 4), QString::number(10 * k));
        }
        const double slot = area.width() / kBars;
        const QColor colour(Qt::red);
        for (int i = 0; i < kBars; ++i) {
            // The slot is 660 / 500 = 1.32 pixels wide and the bar takes its middle 80 %. A value
            // of 50 is 240 pixels high, its top at y = 300.
            const QRectF bar(QPointF(area.left() + slot * (i + 0.1), area.bottom() - area.height() * valueOf(i) / 100),
                             QPointF(area.left() + slot * (i + 0.9), area.bottom()));
            const double z0 = depth * 0.1;
            const double z1 = depth * 0.9;
            // Bars run from left to right because the side face reaches 48 pixels further right
            // than the front and has to be covered by the bars that follow.
            painter.setBrush(colour.darker(120));
            painter.drawPolygon(QPolygonF({back(bar.topLeft(), z0), back(bar.topRight(), z0), back(bar.topRight(), z1),
                                           back(bar.topLeft(), z1)}));
            painter.setBrush(colour.darker(150));
            painter.drawPolygon(QPolygonF({back(bar.topRight(), z0), back(bar.bottomRight(), z0),
                                           back(bar.bottomRight(), z1), back(bar.topRight(), z1)}));
            painter.setBrush(colour);
            painter.drawRect(bar.translated(z0, -z0));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kBars);
}

BENCHMARK(ChartThroughRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectPainter)->Unit(benchmark::kMillisecond);

} // namespace

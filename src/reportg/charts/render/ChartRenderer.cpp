/*
 * Lays a chart out and paints it in one pass. Draw makes the axis painters, the legend painter and
 * the depth slots, lets layOut divide the size among them, and then paints panel, title, foot,
 * plot and legend in that order. The axis painters carry state from one step to the next: layOut
 * places them, and the series later read their scales, so nothing of the plot may be drawn before
 * the layout is done. drawFlat and draw3D are the two ways to paint the plot; Record runs Draw on
 * a recording device.
 */
#include "ChartRenderer.h"

#include "ChartAxisPainter.h"
#include "ChartDepthAxisPainter.h"
#include "ChartDepthSlots.h"
#include "ChartLegendPainter.h"
#include "ChartPanelPainter.h"
#include "ChartQtStyles.h"
#include "ChartSeriesPainter.h"
#include "ChartWallPainter.h"
#include "reportg/charts/model/TChartLegend.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/model/TSeriesMarks.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kRecordDpi = 96;

// The painter's state comes back even when a handler of the chart fails.
struct SavedPainter
{
    explicit SavedPainter(QPainter &painter) : Painter(painter) { painter.save(); }
    ~SavedPainter() { Painter.restore(); }
    // A copy would restore the painter twice and so pop a state that somebody else saved.
    SavedPainter(const SavedPainter &) = delete;
    SavedPainter &operator=(const SavedPainter &) = delete;
    QPainter &Painter;
};

// A chart whose first active series is a pie shows no axes.
bool isPieChart(const TCustomChart &chart)
{
    for (const TChartSeries *series : chart.SeriesList())
        if (series->Active())
            return series->AsPie() != nullptr;
    // Without an active series the chart is treated as one with axes, not as a pie.
    return false;
}

// Room above the plot for the marks of its highest points: a mark's box
// and its arrow, for the series whose values run upwards.
int marksRoom(const TCustomChart &chart, QPainter &painter)
{
    int room = 0;
    for (const TChartSeries *series : chart.SeriesList()) {
        if (!series->Active() || !series->Marks()->Visible() || !series->YMandatory() ||
            series->AsPie())
            continue;
        const QFontMetrics metrics(ChartFont(*series->Marks()->Font()), painter.device());
        // Height plus 2 is the box height paintMark uses, so the two must change together. The
        // series share one strip, hence the largest and not the sum: a font height of 13 with an
        // arrow of 8 asks for 23 pixels.
        room = std::max(room, metrics.height() + 2 + std::max(0, series->Marks()->ArrowLength()));
    }
    return room;
}

struct Axes
{
    // Indexed by axis kind, so the kinds from akLeft to akDepth have to fit these five places.
    std::array<std::unique_ptr<ChartAxisPainter>, 5> painters;
};

Axes makeAxes(const TCustomChart &chart, QPainter &painter)
{
    // Fills a place for each kind in the loop, because the layout and drawing loops use the
    // pointers without a test.
    Axes axes;
    for (int k = akLeft; k <= akDepth; ++k)
        axes.painters[size_t(k)] = std::make_unique<ChartAxisPainter>(chart, *chart.Axis(TChartAxisKind(k)), painter);
    return axes;
}

// What the panel leaves for title, foot, legend and area, and the pieces.
ChartLayout layOut(const TCustomChart &chart, QPainter &painter, const QSize &size, const ChartLegendPainter &legend,
                   Axes *axes, const ChartDepthAxisPainter &depthAxis)
{
    ChartLayout layout;
    layout.Panel = QRect(QPoint(0, 0), size);
    const ChartPanelPainter panel(chart, painter);
    // Inside bevels and border; the panel is drawn by Draw.
    const int bevels = (chart.BevelOuter() != bvNone ? chart.BevelWidth() : 0) +
                       (chart.BevelInner() != bvNone ? chart.BevelWidth() : 0) + std::max(0, chart.BorderWidth()) +
                       (chart.BorderStyle() == bsSingle ? 1 : 0);
    // With both bevels 2 wide, a border of 1 and a single border style the sum is 6, and a 400 by
    // 300 panel leaves 388 by 288.
    QRect space = layout.Panel.adjusted(bevels, bevels, -bevels, -bevels);
    // Margins are percentages of what the bevels leave, cut to whole pixels: 3 percent of 388 is
    // 11. The arguments are all worked out before the rectangle changes, so left and right refer
    // to the same width.
    space.adjust(space.width() * chart.MarginLeft() / 100, space.height() * chart.MarginTop() / 100,
                 -space.width() * chart.MarginRight() / 100, -space.height() * chart.MarginBottom() / 100);
    // Only Panel is set in this case; the other rectangles stay empty and the series painter draws
    // nothing into an empty area.
    if (space.width() <= 0 || space.height() <= 0)
        return layout;
    // A long title may take a third of the height at most, so that something is left for the plot.
    const int title = std::min(panel.TitleHeight(*chart.Title()), space.height() / 3);
    if (title > 0) {
        layout.Title = QRect(space.left(), space.top(), space.width(), title);
        // A title of 20 at top 0 fills rows 0 to 19 and the space goes on at 22, two rows clear.
        space.setTop(space.top() + title + 2);
    }
    const int foot = std::min(panel.TitleHeight(*chart.Foot()), space.height() / 3);
    if (foot > 0) {
        // QRect's bottom is the last row inside, hence the 1: with bottom 299 and a foot of 20 the
        // foot starts at 280, and the space then ends at 277.
        layout.Foot = QRect(space.left(), space.bottom() + 1 - foot, space.width(), foot);
        space.setBottom(space.bottom() - foot - 2);
    }
    // Placed only now, so that the legend shares the space left between title and foot.
    layout.Legend = legend.Place(space);
    const TChartLegend &model = *chart.Legend();
    // Without ResizeChart the plot keeps the whole space and the legend, drawn last, lies over it.
    if (!layout.Legend.isEmpty() && model.ResizeChart()) {
        const int gap = 4;
        switch (model.Alignment()) {
        // The 1 steps past the legend's last column, so exactly gap columns stay free: a legend
        // ending at 99 puts the new left side at 104.
        case laLeft: space.setLeft(layout.Legend.right() + 1 + gap); break;
        case laRight: space.setRight(layout.Legend.left() - 1 - gap); break;
        case laTop: space.setTop(layout.Legend.bottom() + 1 + gap); break;
        case laBottom: space.setBottom(layout.Legend.top() - 1 - gap); break;
        }
    }
    if (!isPieChart(chart) && axes) {
        // Taken off before the axes are placed; the limit keeps at least one row when the marks
        // want more than there is.
        space.setTop(std::min(space.bottom(), space.top() + marksRoom(chart, painter)));
        // The labels' room depends on the area's size: placed on the whole
        // space, then on the area (in 3D, its front plane) the rooms leave.
        QRect area = space;
        QRect placed = space;
        // Rooms depend on the placement and the placement on the rooms. A fixed three passes
        // approach a stable answer; there is no test for having reached it.
        for (int pass = 0; pass < 3; ++pass) {
            for (auto &axis : axes->painters)
                axis->Place(placed);
            // Always measured from space and not from the last area, or the rooms would add up
            // from pass to pass. The depth axis takes its room on the right.
            area = space.adjusted(axes->painters[akLeft]->Room(), axes->painters[akTop]->Room(),
                                  -axes->painters[akRight]->Room() - depthAxis.Room(), -axes->painters[akBottom]->Room());
            if (area.width() < 1)
                area.setWidth(1);
            if (area.height() < 1)
                area.setHeight(1);
            const ChartView3D view = ChartView3D::Make(chart, area, false);
            placed = view.On ? view.Front : area;
        }
        // The last pass changed the area after placing the axes, so they are placed once more.
        // Without this the scales would map values to the rectangle of the pass before and the
        // series would miss the plot drawn.
        layout.View = ChartView3D::Make(chart, area, false);
        for (auto &axis : axes->painters)
            axis->Place(layout.View.On ? layout.View.Front : area);
        space = area;
    } else {
        layout.View = ChartView3D::Make(chart, space, true);
    }
    layout.Area = layout.View.On ? layout.View.Front : space;
    return layout;
}

void drawFlat(const TCustomChart &chart, QPainter &painter, const ChartLayout &layout, const Axes &axes, bool pie)
{
    const ChartPanelPainter panel(chart, painter);
    if (!layout.Area.isEmpty() && !pie) {
        // Each step paints over the one before: back colour, wall, image, grid, series, frame,
        // axes. clTeeColor means no colour of its own, and the panel shows through.
        if (chart.BackColor() != clTeeColor)
            painter.fillRect(layout.Area, ChartColor(chart.BackColor(), Qt::white));
        const TChartWall &wall = *chart.BackWall();
        if (!wall.Transparent() && wall.Color() != clTeeColor)
            painter.fillRect(layout.Area, ChartColor(wall.Color(), Qt::white));
        if (chart.BackImageInside())
            panel.DrawBackImage(layout.Area);
        for (const auto &axis : axes.painters)
            axis->DrawGrid(layout.Area);
    }
    // The callback refers to axes, which outlives this local painter; the scales are the ones
    // layOut placed.
    const ChartSeriesPainter series(chart, painter, layout.Panel, layout.Area, [&axes](int kind) -> const ChartAxisScale & {
        return axes.painters[size_t(kind)]->Scale();
    });
    series.DrawAll();
    if (!layout.Area.isEmpty() && !pie) {
        const QPen frame = ChartPen(*chart.Frame());
        if (frame.style() != Qt::NoPen) {
            painter.setPen(frame);
            painter.setBrush(Qt::NoBrush);
            // A one pixel pen draws a rectangle one pixel wider and higher than its size, so one
            // is taken off to keep the frame inside the area.
            painter.drawRect(layout.Area.adjusted(0, 0, -1, -1));
        }
        for (const auto &axis : axes.painters)
            axis->Draw(layout.Area);
    }
}

// The same in depth, zoomed and moved as the view asks: back colour and
// image on the back plane, walls, grid on the walls, frame of the back
// plane, series back to front, axes on the front plane but the top and
// right ones on the back, the depth axis.
void draw3D(const TCustomChart &chart, QPainter &painter, const ChartLayout &layout, const Axes &axes,
            const ChartDepthAxisPainter &depthAxis, const ChartDepthSlots &depthSlots, bool pie)
{
    const ChartView3D &view = layout.View;
    const SavedPainter saved(painter);
    // Combined with the transform already set, so the chart stays where the caller put its origin.
    // The planes below are combined on top of this one in turn, each within its own saved state.
    painter.setTransform(view.View, true);
    if (!pie) {
        {
            // The back plane's colour and image.
            const SavedPainter backSaved(painter);
            painter.setTransform(view.Plane(view.Depth), true);
            if (chart.BackColor() != clTeeColor)
                painter.fillRect(view.Front, ChartColor(chart.BackColor(), Qt::white));
            if (chart.BackImageInside())
                ChartPanelPainter(chart, painter).DrawBackImage(view.Front);
        }
        ChartWallPainter(chart, painter).Draw(view);
        for (const auto &axis : axes.painters)
            axis->DrawGrid3D(view);
        // The frame stands at the back, behind the series.
        const QPen frame = ChartPen(*chart.Frame());
        if (frame.style() != Qt::NoPen) {
            const SavedPainter backSaved(painter);
            painter.setTransform(view.Plane(view.Depth), true);
            painter.setPen(frame);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(view.Front.adjusted(0, 0, -1, -1));
        }
    }
    ChartSeriesPainter series(chart, painter, layout.Panel, layout.Area, [&axes](int kind) -> const ChartAxisScale & {
        return axes.painters[size_t(kind)]->Scale();
    });
    // Has to come before DrawAll, which otherwise draws flat.
    series.Set3D(view, depthSlots);
    series.DrawAll();
    if (!pie) {
        // Left and bottom axes stand outside the walls' thickness.
        {
            const SavedPainter frontSaved(painter);
            painter.setTransform(view.Plane(0), true);
            // Wider by the left wall and lower by the bottom wall, so that the two axes run along
            // the walls' outer edges.
            const QRect front = view.Front.adjusted(-view.LeftWall, 0, 0, view.BottomWall);
            axes.painters[akLeft]->Draw(front);
            axes.painters[akBottom]->Draw(front);
        }
        {
            const SavedPainter behindSaved(painter);
            painter.setTransform(view.Plane(view.Depth + view.BackWall), true);
            axes.painters[akRight]->Draw(view.Front);
            axes.painters[akTop]->Draw(view.Front);
        }
        // Called with no plane set, only the view's transform, because this axis runs through the
        // depth and gets the view itself.
        depthAxis.Draw(view);
    }
}

} // namespace

ChartLayout ChartRenderer::LayOut(const TCustomChart &chart, QPainter &painter, const QSize &size)
{
    // The same painters as in Draw, so both arrive at the same rectangles; here they are dropped
    // and only the layout is returned.
    Axes axes = makeAxes(chart, painter);
    const ChartLegendPainter legend(chart, painter, size);
    const ChartDepthSlots depthSlots = ChartDepthSlots::Of(chart);
    const ChartDepthAxisPainter depthAxis(chart, depthSlots, painter);
    return layOut(chart, painter, size, legend, &axes, depthAxis);
}

void ChartRenderer::Draw(const TCustomChart &chart, QPainter &painter, const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const SavedPainter saved(painter);
    // Intersected with the clip already there, so drawing stays inside both the chart's size and
    // whatever the caller had limited it to.
    painter.setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
    Axes axes = makeAxes(chart, painter);
    const ChartLegendPainter legend(chart, painter, size);
    const ChartDepthSlots depthSlots = ChartDepthSlots::Of(chart);
    const ChartDepthAxisPainter depthAxis(chart, depthSlots, painter);
    // This also places the axes, which the plot needs below.
    const ChartLayout layout = layOut(chart, painter, size, legend, &axes, depthAxis);
    const ChartPanelPainter panel(chart, painter);
    panel.DrawPanel(layout.Panel);
    panel.DrawTitle(*chart.Title(), layout.Title);
    panel.DrawTitle(*chart.Foot(), layout.Foot);
    const bool pie = isPieChart(chart);
    if (layout.View.On)
        draw3D(chart, painter, layout, axes, depthAxis, depthSlots, pie);
    else
        drawFlat(chart, painter, layout, axes, pie);
    legend.Draw(layout.Legend);
}

std::shared_ptr<PageRecord> ChartRenderer::Record(const TCustomChart &chart, const QSize &size)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = kRecordDpi;
    // A negative side becomes 0, so -5 by 100 is recorded as a page of 0 by 100 with nothing drawn
    // on it.
    header.PageSize = size.expandedTo(QSize(0, 0));
    header.PrintableRect = QRect(QPoint(0, 0), header.PageSize);
    RecordingPaintDevice device(header);
    if (size.width() > 0 && size.height() > 0) {
        // The inner scope ends the painter before the record is taken from its device.
        QPainter painter(&device);
        Draw(chart, painter, size);
    }
    return std::shared_ptr<PageRecord>(device.takeRecord());
}

// Charts on the page. The series copies the feeding added go again after
// the drawing, also when an exception passes.
#include "TRGChartKind.h"

#include "TRGChartFeeder.h"
#include "reportg/engine/RGPainterClip.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/charts/report/RGChartAxisScales.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"

#include <algorithm>
#include <optional>

namespace {

// Removes the series the feeding added beyond the count noted before it.
class ChartCopiesRemoval
{
public:
    ChartCopiesRemoval(TRGChartFeeder &feeder, TRGChart *chart)
        : m_feeder(feeder), m_chart(chart),
          m_count(chart->RGChartControl() ? chart->RGChartControl()->SeriesCount() : 0)
    {
    }
    ~ChartCopiesRemoval() { m_feeder.RemoveChartCopies(m_chart, m_count); }
    ChartCopiesRemoval(const ChartCopiesRemoval &) = delete;
    ChartCopiesRemoval &operator=(const ChartCopiesRemoval &) = delete;

private:
    TRGChartFeeder &m_feeder;
    TRGChart *m_chart;
    int m_count;
};

// The chart's axes get their own settings back after a drawing.
class AxisScalesRestore
{
public:
    explicit AxisScalesRestore(TCustomChart &chart) : m_chart(chart), m_scales(SaveAxisScales(chart)) {}
    ~AxisScalesRestore() { RestoreAxisScales(m_chart, m_scales); }
    AxisScalesRestore(const AxisScalesRestore &) = delete;
    AxisScalesRestore &operator=(const AxisScalesRestore &) = delete;

private:
    TCustomChart &m_chart;
    QStringList m_scales;
};

} // namespace

TRGWalk TRGChartKind::LayOut(IRGLayoutWalk &walk)
{
    TRGLayoutStep &step = TRGLayoutStep::Of(walk);
    TRGLayoutControls &layout = step.Layout;
    TRGStructurePass &pass = step.Pass;
    TRGLayoutChild &child = step.Child;
    // The table answers this kind for charts only.
    auto *chart = static_cast<TRGChart *>(child.Control);
    TRGPrint &print = pass.Print;
    if (chart->ParentReport() != print.Report() || chart->GenerationState() == rgsGenerated) {
        chart->SetGenerationState(rgsGenerated);
        chart->SetPrintedHeight(0);
        return TRGWalk::Continue;
    }
    if (auto *iteration = rgOfClass<TRGIteration>(child.Container);
        iteration && iteration->GenerationState() == rgsContinues)
        iteration->SetGenerationState(rgsNotGenerated);

    // Position.
    const bool continuing = chart->GenerationState() == rgsContinues;
    if (continuing) {
        TRGLayoutControls::AnchorContinuation(pass, child);
        child.Line = 0;
        *child.PaintedTo = 0;
    } else if (layout.EnterLineOrDefer(pass, child, chart, 0)) {
        return TRGWalk::Stop;
    }
    print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + child.Line));
    const int height = chart->Height();
    if (!print.EvaluateCondition(continuing, chart->Condition(), chart))
        return TRGLayoutControls::SkipNotProduced(pass, child, chart, height);

    TRGChartFeeder &feeder = print.KindState<TRGChartFeeder>();
    const ChartCopiesRemoval removeCopies(feeder, chart);
    feeder.FeedChart(chart);

    // A chart drawn again at the top of a page, or placed first in a fresh
    // area, would not fit on any later page either: it stays cut there.
    const bool fits = pass.AvailableHeight >= child.Line + height;
    if (!fits && !continuing && !pass.PlaceAnyway) {
        chart->SetGenerationState(rgsContinues);
        pass.RaiseLimit(child.Bottom);
    } else {
        chart->SetGenerationState(rgsGenerated);
    }
    const int shown = fits ? height : std::max(0, pass.AvailableHeight - child.Line);

    const int formTop = TRGLayoutControls::FormTop(chart, 0);
    const int pageTop = pass.PageTop + child.Line;
    layout.PaintBand(pass, QRect(0, formTop, print.Geometry().TotalPageWidth, std::max(height, 1)), pageTop - formTop);
    *child.PaintedTo = std::max(*child.PaintedTo, child.Bottom);

    TRGCanvas *canvas = print.Canvas();
    IRGControlDraw *draw = RGControlKindTable::Find(chart).draw;
    const int left = print.XToDevice(print.OffsetX + child.X);
    const int width = print.XToDevice(chart->Width());
    if (canvas && draw && chart->RGChartControl() && chart->Width() > 0 && height > 0) {
        const QRect area(left, print.YToDevice(pageTop), width, print.YToDevice(height));
        draw->Draw(*chart, *canvas, area, shown < height ? print.YToDevice(shown) : -1,
                   print.Geometry().ScaleY);
        print.MinDrawnX = std::min(print.MinDrawnX, left);
        print.MaxDrawnX = std::max(print.MaxDrawnX, left + width);
    }

    pass.CountItem();
    pass.RaiseUsedHeight(child.Line + shown);
    // Drawn whole every time: nothing of it counts as printed before.
    chart->SetPrintedHeight(0);
    if (!pass.HasPendingShift())
        print.SetCurrentY(print.CurrentY + height);
    return TRGWalk::Continue;
}

void TRGChartKind::Draw(TControl &control, TRGCanvas &canvas, const QRect &area, int shownHeight, double scale)
{
    auto &chart = static_cast<TRGChart &>(control);
    TRGChartControl *chartControl = chart.RGChartControl();
    if (!chartControl)
        return;
    const AxisScalesRestore restoreScales(*chartControl);
    // Only a cut chart is clipped: a whole one keeps its own record.
    std::optional<RGPainterClip> clip;
    if (shownHeight >= 0)
        clip.emplace(canvas.painter(), QRect(area.left(), area.top(), area.width(), shownHeight));
    chart.DrawChart(&canvas, 0, area.left(), area.top(), area.width(), area.height(), scale);
}

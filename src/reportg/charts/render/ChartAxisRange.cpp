/*
 * Answers which points, series and values an axis has to cover. The master series, the first
 * active one on the axis, settles the label style and the range of a page, while without paging
 * the range spans the active series on that axis. The painter and the scale both use these
 * functions, so their page spans and label styles agree.
 */
#include "ChartAxisRange.h"

#include "reportg/charts/model/TChartAxis.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomChart.h"

#include <cmath>
#include <optional>

namespace {

double pointValue(const TChartSeries &series, int index, bool horizontal)
{
    return horizontal ? series.XValue(index) : series.YValue(index);
}

// The smallest or largest finite value of a list; none when no value is
// finite.
std::optional<double> finiteExtreme(const std::vector<double> &values, bool isMin)
{
    // An empty optional marks that nothing finite was seen, which keeps a real extreme of 0 apart
    // from no data.
    std::optional<double> result;
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        if (!result || (isMin ? v < *result : v > *result))
            result = v;
    }
    return result;
}

} // namespace

ChartPageSpan ChartPagePoints(const TCustomChart &chart, int count)
{
    ChartPageSpan span;
    if (count <= 0)
        return span;
    const int perPage = chart.MaxPointsPerPage();
    if (perPage <= 0) {
        span.Last = count - 1;
        return span;
    }
    // Pages count from 1. With 25 points and 10 per page, page 3 starts at 20.
    int first = (chart.Page() - 1) * perPage;
    if (first >= count) {
        const int pages = count / perPage;
        first = pages < 2 ? 0 : (pages - 1) * perPage;
    }
    int last = first + perPage - 1;
    // The remainder gives the length of a short last page: 20 + 5 - 1 = 24 for those 25 points.
    if (last >= count)
        last = first + (count % perPage) - 1;
    span.First = first;
    span.Last = last;
    return span;
}

bool SeriesUsesAxis(const TChartSeries &series, const TChartAxis &axis)
{
    switch (axis.Kind()) {
    // A series set to both horizontal axes counts for top and bottom alike, and the vertical sides
    // work the same way.
    case akTop: return series.HorizAxis() == aTopAxis || series.HorizAxis() == aBothHorizAxis;
    case akBottom: return series.HorizAxis() == aBottomAxis || series.HorizAxis() == aBothHorizAxis;
    case akLeft: return series.VertAxis() == aLeftAxis || series.VertAxis() == aBothVertAxis;
    case akRight: return series.VertAxis() == aRightAxis || series.VertAxis() == aBothVertAxis;
    case akDepth: return true;
    }
    return false;
}

TChartSeries *AxisMasterSeries(const TCustomChart &chart, const TChartAxis &axis)
{
    // The list order decides, so reordering the series can change the master and with it the
    // labels and page range.
    for (TChartSeries *series : chart.SeriesList())
        if (series->Active() && SeriesUsesAxis(*series, axis))
            return series;
    return nullptr;
}

TAxisLabelStyle AxisComputedLabelStyle(const TCustomChart &chart, const TChartAxis &axis)
{
    if (axis.LabelStyle() != talAuto)
        return axis.LabelStyle();
    // Only talAuto gets this far, so a depth axis shows values only when its style is set to them
    // outright.
    if (axis.IsDepthAxis())
        return talText;
    const TChartSeries *master = AxisMasterSeries(chart, axis);
    // Labels name the points along the axis the points are ordered by.
    if (master && axis.Horizontal() == master->YMandatory())
        for (int i = 0; i < master->Count(); ++i)
            if (!master->XLabel(i).isEmpty())
                return talText;
    return talValue;
}

double GetAxisDataRange(const TCustomChart &chart, const TChartAxis &axis, bool isMin, bool horizontal)
{
    if (axis.IsDepthAxis()) {
        if (AxisComputedLabelStyle(chart, axis) == talValue) {
            for (const TChartSeries *series : chart.SeriesList())
                if (series->Active())
                    return isMin ? series->MinZValue() : series->MaxZValue();
            return 0;
        }
        // Depth positions are whole numbers with half a slot on either side: a highest order of 2
        // gives -0.5 to 2.5.
        return isMin ? -0.5 : chart.MaxZOrder() + 0.5;
    }
    const TChartSeries *master = AxisMasterSeries(chart, axis);
    bool xAxis = horizontal;
    // When YMandatory is false the roles of X and Y swap, so the points are ordered along the
    // vertical axis. From here on xAxis means the axis of that order.
    if (master && !master->YMandatory())
        xAxis = !xAxis;
    const int perPage = chart.MaxPointsPerPage();
    // Paging narrows only the axis of the point order. The value axis goes on to the full scan
    // below, so its range stays the same from page to page.
    if (perPage > 0 && xAxis) {
        if (!master || master->Count() == 0)
            return 0;
        const ChartPageSpan span = ChartPagePoints(chart, master->Count());
        const double first = pointValue(*master, span.First, horizontal);
        if (isMin)
            return first;
        const double last = pointValue(*master, span.Last, horizontal);
        const int shown = span.Last - span.First + 1;
        if (!chart.ScaleLastPage() && shown < perPage)
            return first + (last - first) * perPage / shown;
        return last;
    }
    std::optional<double> result;
    for (const TChartSeries *series : chart.SeriesList()) {
        if (!series->Active() || series->Count() == 0 || !SeriesUsesAxis(*series, axis))
            continue;
        const auto &values = horizontal ? series->XValues()->Values() : series->YValues()->Values();
        const std::optional<double> v = finiteExtreme(values, isMin);
        if (v && (!result || (isMin ? *v < *result : *v > *result)))
            result = v;
    }
    return result.value_or(0);
}

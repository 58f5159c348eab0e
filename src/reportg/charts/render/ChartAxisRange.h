#pragma once
// The data range an axis scales itself to, with the chart's paging: the
// same range automatic scaling uses and that the report chart saves around
// a drawing.
#include "reportg/charts/model/ChartTypes.h"

class TChartAxis;
class TChartSeries;
class TCustomChart;

// The points of one page of a series: First to Last, both included; empty
// (Last < First) without points.
struct ChartPageSpan
{
    int First = 0;
    int Last = -1;
};

// The span of count points on the chart's current page; every point
// without paging.
ChartPageSpan ChartPagePoints(const TCustomChart &chart, int count);

// True when series is drawn against axis.
bool SeriesUsesAxis(const TChartSeries &series, const TChartAxis &axis);
// The first active series drawn against axis; null when none.
TChartSeries *AxisMasterSeries(const TCustomChart &chart, const TChartAxis &axis);
// The axis's label style with talAuto resolved: the depth axis shows the
// series' titles, another axis the master series' labels when it has
// some, else values.
TAxisLabelStyle AxisComputedLabelStyle(const TCustomChart &chart, const TChartAxis &axis);

// The minimum (isMin) or maximum of the data along axis; horizontal: take
// X values (else Y). 0 without data. Values that are not finite are left
// out.
double GetAxisDataRange(const TCustomChart &chart, const TChartAxis &axis, bool isMin, bool horizontal);

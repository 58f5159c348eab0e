#pragma once
// Where a series' chart sits in its report, for the editors that pick
// iterations and fields for it.
class TChartSeries;
class TRGInterfaceDesigning;
class TRGIteration;

// The first report iteration up the parents of the series' chart; null at
// the top of the form.
TRGIteration *rgSeriesChartIteration(const TChartSeries *Series);
// The design interface of the series' report; null without one.
TRGInterfaceDesigning *rgSeriesDesignInterface(const TChartSeries *Series);

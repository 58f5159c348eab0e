#pragma once
// The chart a report chart shows: a chart that is never on screen, owned
// by the report form, child of its report chart, drawn into page records
// by the report chart. Its changes repaint the report chart.
#include "reportg/charts/model/TCustomChart.h"

class TRGChart;

class TRGChartControl : public TCustomChart
{
    DECLARE_CLASS(TRGChartControl, TCustomChart)
public:
    // White, no outer bevel, bounds (-1, -1, 1, 1).
    explicit TRGChartControl(TComponent *owner);
    ~TRGChartControl() override;

    TRGChart *OwnerChart() const { return m_ownerChart; }
    // Links the report chart (not owned); when it shows field descriptions
    // in the legend, installs its legend handler.
    void SetOwnerChart(TRGChart *chart);

    // A change repaints the owning report chart instead, once: a repaint
    // that changes the chart again does not come back here. Nothing
    // without owning report chart.
    void ChartChanged() override;

private:
    friend class TRGChart;

    TRGChart *m_ownerChart = nullptr;
    bool m_invalidating = false;
};

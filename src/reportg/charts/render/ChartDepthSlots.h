#pragma once
// The places in depth of a 3D chart's series, front to back: each active
// series has its own, except bars side by side or stacked, which share the
// place of the first of them that runs the same way. Pies have none.
#include <QString>

#include <vector>

class TChartSeries;
class TCustomChart;

struct ChartDepthSlots
{
    // At least 1, so that a place's depth can always be divided out.
    int Count = 1;
    // The title of each place's first series.
    std::vector<QString> Titles;

    static ChartDepthSlots Of(const TCustomChart &chart);
    // The place of series; -1 for one that has none.
    int SlotOf(const TChartSeries *series) const;

private:
    std::vector<std::pair<const TChartSeries *, int>> m_slots;
};

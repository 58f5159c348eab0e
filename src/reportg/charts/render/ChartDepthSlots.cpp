/*
 * Gives the drawn series their places in depth. One pass over the series list numbers the places
 * in list order and records pairs of series and place, which SlotOf then searches by pointer.
 */
#include "ChartDepthSlots.h"

#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomBarSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TPieSeries.h"

#include <algorithm>

ChartDepthSlots ChartDepthSlots::Of(const TCustomChart &chart)
{
    ChartDepthSlots depthSlots;
    int next = 0;
    // The shared place of grouped bars, vertical and horizontal.
    int grouped[2] = {-1, -1};
    for (const TChartSeries *series : chart.SeriesList()) {
        if (!series->Active() || series->AsPie())
            continue;
        int slot = -1;
        if (const auto *bar = series->AsBars(); bar && bar->MultiBar() != mbNone) {
            int &shared = grouped[bar->YMandatory() ? 0 : 1];
            if (shared < 0)
                shared = next++, depthSlots.Titles.push_back(series->Title());
            slot = shared;
        } else {
            slot = next++;
            depthSlots.Titles.push_back(series->Title());
        }
        depthSlots.m_slots.emplace_back(series, slot);
    }
    depthSlots.Count = std::max(1, next);
    return depthSlots;
}

int ChartDepthSlots::SlotOf(const TChartSeries *series) const
{
    for (const auto &[s, slot] : m_slots)
        if (s == series)
            return slot;
    return -1;
}

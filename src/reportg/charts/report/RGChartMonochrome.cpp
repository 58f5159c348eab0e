/*
 * Hands each series its position and the chart's colour for restyling.
 */
#include "RGChartMonochrome.h"

#include "reportg/charts/model/TCustomChart.h"

void ApplyMonochromePatterns(TCustomChart &chart)
{
    for (int i = 0; i < chart.SeriesCount(); ++i)
        chart.Series(i)->SetMonochromeStyle(i, chart.Color());
}

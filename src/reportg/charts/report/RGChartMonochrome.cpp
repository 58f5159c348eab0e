#include "RGChartMonochrome.h"

#include "reportg/charts/model/TAreaSeries.h"
#include "reportg/charts/model/TBarSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TFastLineSeries.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/model/TPointSeries.h"

void ApplyMonochromePatterns(TCustomChart &chart)
{
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        TChartSeries *series = chart.Series(i);
        const auto hatch = TBrushStyle(i % 6 + 2);
        const auto dashes = TPenStyle(i % 4 + 1);
        if (auto *point = dynamic_cast<TPointSeries *>(series)) {
            point->Pointer()->SetStyle(TSeriesPointerStyle(i % 9));
        } else if (auto *line = dynamic_cast<TLineSeries *>(series)) {
            line->LinePen()->SetStyle(dashes);
        } else if (auto *pie = dynamic_cast<TPieSeries *>(series)) {
            pie->SetUsePatterns(true);
        } else if (auto *bar = dynamic_cast<TBarSeries *>(series)) {
            bar->BarBrush()->SetStyle(hatch);
        } else if (auto *area = dynamic_cast<TAreaSeries *>(series)) {
            area->SetSeriesColor(chart.Color());
            area->SetAreaBrush(hatch);
        } else if (auto *fast = dynamic_cast<TFastLineSeries *>(series)) {
            fast->LinePen()->SetStyle(dashes);
        }
    }
}

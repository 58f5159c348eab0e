#include "RGSeriesSampleValues.h"

#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/report/RGGraTools.h"

namespace {

// Enough points for a design view to show the series' shape.
constexpr int sampleValueCount = 25;

} // namespace

void rgFillSeriesWithSampleValues(TChartSeries *Series)
{
    SetSeriesSourceType(Series, dsStyle_Random);
    Series->ClearDataSources();
    Series->SetFunctionType(nullptr);
    Series->FillSampleValues(sampleValueCount);
}

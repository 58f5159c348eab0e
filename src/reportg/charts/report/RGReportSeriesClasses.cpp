/*
 * Hands the chart model's classes first, then the report's series classes and the value source, to
 * the class registry as class references; no series is created here.
 */
#include "RGReportSeriesClasses.h"

#include "reportg/charts/model/ChartClasses.h"
#include "TRGAreaSeries.h"
#include "TRGFastLineSeries.h"
#include "TRGHorizBarSeries.h"
#include "TRGLineSeries.h"
#include "TRGPieSeries.h"
#include "TRGPointSeries.h"
#include "TRGVertBarSeries.h"
#include "platform/component/ClassRegistry.h"

void RegisterReportSeriesClasses()
{
    RegisterChartClasses();
    RegisterClasses({TRGLineSeries::StaticClass(), TRGPointSeries::StaticClass(), TRGAreaSeries::StaticClass(),
                     TRGVertBarSeries::StaticClass(), TRGHorizBarSeries::StaticClass(), TRGPieSeries::StaticClass(),
                     TRGFastLineSeries::StaticClass(), TRGSeriesValue::StaticClass()});
}

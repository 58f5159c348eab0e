/*
 * Passes the chart, series and function classes to the registry as one list in a single call.
 */
#include "ChartClasses.h"

#include "TAreaSeries.h"
#include "TBarSeries.h"
#include "TCustomChart.h"
#include "TFastLineSeries.h"
#include "THorizBarSeries.h"
#include "TLineSeries.h"
#include "TPieSeries.h"
#include "TPointSeries.h"
#include "TTeeFunction.h"
#include "platform/component/ClassRegistry.h"

void RegisterChartClasses()
{
    // A new series or function class must be added to this list as well as included above;
    // otherwise this call leaves it unregistered.
    RegisterClasses({TCustomChart::StaticClass(), TLineSeries::StaticClass(), TPointSeries::StaticClass(), TAreaSeries::StaticClass(),
          TBarSeries::StaticClass(), THorizBarSeries::StaticClass(), TPieSeries::StaticClass(),
          TFastLineSeries::StaticClass(), TCopyTeeFunction::StaticClass(), TAddTeeFunction::StaticClass(),
          TSubtractTeeFunction::StaticClass(), TMultiplyTeeFunction::StaticClass(), TDivideTeeFunction::StaticClass(),
          THighTeeFunction::StaticClass(), TLowTeeFunction::StaticClass(), TAverageTeeFunction::StaticClass()});
}

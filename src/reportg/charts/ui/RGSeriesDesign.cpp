/*
 * Locates a series' chart within its report, either by climbing the control parents or through the
 * parent report.
 */
#include "RGSeriesDesign.h"

#include "platform/controls/TWinControl.h"
#include "reportg/charts/report/RGGraTools.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"

TRGIteration *rgSeriesChartIteration(const TChartSeries *Series)
{
    // The climb goes outwards, so the nearest iteration wins even when it sits inside another.
    for (TWinControl *control = GetSeriesChartParent(Series); control; control = control->Parent())
        if (auto *iteration = dynamic_cast<TRGIteration *>(control))
            return iteration;
    return nullptr;
}

TRGInterfaceDesigning *rgSeriesDesignInterface(const TChartSeries *Series)
{
    const TRGReport *report = GetSeriesParentReport(Series);
    return report ? report->InterfaceDesigning() : nullptr;
}

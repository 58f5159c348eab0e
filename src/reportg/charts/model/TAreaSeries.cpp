/*
 * Publishes the stacking mode of an area series and copies it between series. A source that is no
 * area series passes only the inherited settings, and the mode here stays.
 */
#include "TAreaSeries.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TAreaSeries::PublishProperties(TPropertyPublisher<TAreaSeries> &p)
{
    p.enumeration("MultiArea", &TAreaSeries::MultiArea, &TAreaSeries::SetMultiArea, ChartIdentNames::MultiArea())
        .byDefault(maNone);
}

void TAreaSeries::AssignTypeSettings(const TChartSeries &source)
{
    TCustomSeries::AssignTypeSettings(source);
    if (const auto *area = rgOfClass<TAreaSeries>(&source))
        SetMultiArea(area->m_multiArea);
}

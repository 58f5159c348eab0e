/*
 * Publishes and copies the pen of a plain line series and reports edits of that pen as changes of
 * the series.
 */
#include "TFastLineSeries.h"
#include "reportg/model/base/RGOfClass.h"

void TFastLineSeries::PublishProperties(TPropertyPublisher<TFastLineSeries> &p)
{
    p.object("LinePen", &TFastLineSeries::LinePen, &TFastLineSeries::SetLinePen);
}

TFastLineSeries::TFastLineSeries(TComponent *owner) : TChartSeries(owner), m_linePen(std::make_unique<TChartPen>())
{
    m_linePen->OnChange = [this](TGraphicsObject *) { Changed(); };
}

TFastLineSeries::~TFastLineSeries() = default;

void TFastLineSeries::AssignTypeSettings(const TChartSeries &source)
{
    // A source of another kind, even a TLineSeries, leaves the pen as it is.
    if (const auto *line = rgOfClass<TFastLineSeries>(&source))
        m_linePen->Assign(line->m_linePen.get());
}

#pragma once
// The area under a line, alone or stacked on the chart's other areas.
#include "TCustomSeries.h"

class TAreaSeries : public TCustomSeries
{
    DECLARE_CLASS(TAreaSeries, TCustomSeries)
public:
    // MultiArea, default maNone.
    static void PublishProperties(TPropertyPublisher<TAreaSeries> &p);

    explicit TAreaSeries(TComponent *owner) : TCustomSeries(owner, true, false) {}

    // The chart's colour hatched.
    void SetMonochromeStyle(int Index, TColor ChartColor) override
    {
        SetSeriesColor(ChartColor);
        SetAreaBrush(MonochromeHatch(Index));
    }

    TMultiArea MultiArea() const { return m_multiArea; }
    void SetMultiArea(TMultiArea value) { change(m_multiArea, value); }

protected:
    void AssignTypeSettings(const TChartSeries &source) override;

private:
    TMultiArea m_multiArea = maNone;
};

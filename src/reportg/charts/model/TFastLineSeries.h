/*
 * Adds a single owned pen to the common series settings, with no area, pointer or stairs, because
 * it derives straight from TChartSeries and not from TCustomSeries.
 */
#pragma once
// A plain line through the points, drawn with one pen.
#include "TChartPen.h"
#include "TChartSeries.h"

#include <memory>

class TFastLineSeries : public TChartSeries
{
    DECLARE_CLASS(TFastLineSeries, TChartSeries)
public:
    // LinePen.
    static void PublishProperties(TPropertyPublisher<TFastLineSeries> &p);

    explicit TFastLineSeries(TComponent *owner);
    ~TFastLineSeries() override;

    const TFastLineSeries *AsFastLine() const override { return this; }
    // Tells series apart without colour: Index picks the dash style and the colour argument is
    // ignored.
    void SetMonochromeStyle(int Index, TColor) override { m_linePen->SetStyle(MonochromeDashes(Index)); }

    TChartPen *LinePen() const { return m_linePen.get(); }
    void SetLinePen(const TChartPen *value) { m_linePen->Assign(value); }

protected:
    void AssignTypeSettings(const TChartSeries &source) override;

private:
    std::unique_ptr<TChartPen> m_linePen;
};

#pragma once
// A pen of the chart, which can be hidden: the axis line, grids, ticks,
// frames and the lines of the series.
#include "platform/graphics/TPen.h"

class TChartPen : public TPen
{
    DECLARE_CLASS(TChartPen, TPen)
public:
    // Visible, default True, after the pen's own.
    static void PublishProperties(TPropertyPublisher<TChartPen> &p);

    TChartPen() = default;
    explicit TChartPen(TColor color) { SetColor(color); }

    // Copies visibility too when source is a chart pen.
    void Assign(const TPersistent *source) override;

    bool Visible() const { return m_visible; }
    void SetVisible(bool value);

private:
    bool m_visible = true;
};

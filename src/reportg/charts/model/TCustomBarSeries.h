/*
 * Declares the settings that bar series have in common, as a base that cannot be built by itself.
 * Scalar settings are stored by change(), while the brush and pen are owned objects whose setters
 * copy into them and whose getters lend them out. Code that holds a plain TChartSeries reaches
 * these settings through AsBars().
 */
#pragma once
// Bars from the origin (or the axis) to each value, side by side or
// stacked with the chart's other bar series. Widths and offsets in
// percent of the space of one point.
#include "TChartPen.h"
#include "TChartSeries.h"
#include "platform/graphics/TBrush.h"

#include <memory>

class TCustomBarSeries : public TChartSeries
{
    DECLARE_CLASS(TCustomBarSeries, TChartSeries)
public:
    // AutoMarkPosition, BarBrush, BarPen, BarStyle, BarWidthPercent,
    // Dark3D, MultiBar, OffsetPercent, SideMargins, UseYOrigin, YOrigin.
    static void PublishProperties(TPropertyPublisher<TCustomBarSeries> &p);

    ~TCustomBarSeries() override;

    // Overrides the base's query to hand back this same object, so a caller needs no cast to read
    // the bar settings; the result is read-only and not the caller's to delete.
    const TCustomBarSeries *AsBars() const override { return this; }

    bool AutoMarkPosition() const { return m_autoMarkPosition; }
    void SetAutoMarkPosition(bool value) { change(m_autoMarkPosition, value); }
    TBrush *BarBrush() const { return m_barBrush.get(); }
    // The argument is only read from, and the series goes on using its own brush.
    void SetBarBrush(const TBrush *value) { m_barBrush->Assign(value); }
    TChartPen *BarPen() const { return m_barPen.get(); }
    void SetBarPen(const TChartPen *value) { m_barPen->Assign(value); }
    TBarStyle BarStyle() const { return m_barStyle; }
    void SetBarStyle(TBarStyle value) { change(m_barStyle, value); }
    int BarWidthPercent() const { return m_barWidthPercent; }
    // Takes the number as it comes, with no range check or clamping here.
    void SetBarWidthPercent(int value) { change(m_barWidthPercent, value); }
    bool Dark3D() const { return m_dark3D; }
    void SetDark3D(bool value) { change(m_dark3D, value); }
    TMultiBar MultiBar() const { return m_multiBar; }
    void SetMultiBar(TMultiBar value) { change(m_multiBar, value); }
    int OffsetPercent() const { return m_offsetPercent; }
    void SetOffsetPercent(int value) { change(m_offsetPercent, value); }
    bool SideMargins() const { return m_sideMargins; }
    void SetSideMargins(bool value) { change(m_sideMargins, value); }
    bool UseYOrigin() const { return m_useYOrigin; }
    void SetUseYOrigin(bool value) { change(m_useYOrigin, value); }
    double YOrigin() const { return m_yOrigin; }
    void SetYOrigin(double value) { change(m_yOrigin, value); }

protected:
    // Protected, so only a derived series can be created; the owner is passed on to TChartSeries.
    explicit TCustomBarSeries(TComponent *owner);
    // Copies the bar settings alone, and does nothing when the source is not a bar series.
    void AssignTypeSettings(const TChartSeries &source) override;

private:
    // These starting values are also the defaults named in PublishProperties, apart from the
    // origin, which has none there.
    bool m_autoMarkPosition = true;
    std::unique_ptr<TBrush> m_barBrush;
    std::unique_ptr<TChartPen> m_barPen;
    TBarStyle m_barStyle = bsRectangle;
    int m_barWidthPercent = 70;
    bool m_dark3D = true;
    TMultiBar m_multiBar = mbSide;
    int m_offsetPercent = 0;
    bool m_sideMargins = true;
    bool m_useYOrigin = true;
    double m_yOrigin = 0;
};

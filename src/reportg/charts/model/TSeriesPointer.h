#pragma once
// The symbol drawn at each point of a line, point or area series; sizes
// in pixels.
#include "ChartTypes.h"
#include "TChartPen.h"
#include "TChartPersistent.h"
#include "platform/graphics/TBrush.h"

#include <memory>

class TSeriesPointer : public TChartPersistent
{
    DECLARE_CLASS(TSeriesPointer, TChartPersistent)
public:
    // Brush, Draw3D, HorizSize, InflateMargins, Pen, Style, VertSize,
    // Visible.
    static void PublishProperties(TPropertyPublisher<TSeriesPointer> &p);

    // A point series shows its pointer; line and area series hide it.
    explicit TSeriesPointer(bool visible);
    ~TSeriesPointer() override;

    void Assign(const TPersistent *source) override;

    // Its colour clTeeColor: the series' colour.
    TBrush *Brush() const { return m_brush.get(); }
    void SetBrush(const TBrush *value) { m_brush->Assign(value); }
    bool Draw3D() const { return m_draw3D; }
    void SetDraw3D(bool value) { change(m_draw3D, value); }
    int HorizSize() const { return m_horizSize; }
    void SetHorizSize(int value) { change(m_horizSize, value); }
    bool InflateMargins() const { return m_inflateMargins; }
    void SetInflateMargins(bool value) { change(m_inflateMargins, value); }
    TChartPen *Pen() const { return m_pen.get(); }
    void SetPen(const TChartPen *value) { m_pen->Assign(value); }
    TSeriesPointerStyle Style() const { return m_style; }
    void SetStyle(TSeriesPointerStyle value) { change(m_style, value); }
    int VertSize() const { return m_vertSize; }
    void SetVertSize(int value) { change(m_vertSize, value); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { change(m_visible, value); }

private:
    bool m_defaultVisible;
    std::unique_ptr<TBrush> m_brush;
    bool m_draw3D = true;
    int m_horizSize = 4;
    bool m_inflateMargins = true;
    std::unique_ptr<TChartPen> m_pen;
    TSeriesPointerStyle m_style = psRectangle;
    int m_vertSize = 4;
    bool m_visible;
};

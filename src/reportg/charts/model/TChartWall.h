#pragma once
// One of the three walls of a chart (back, left, bottom): its fill, its
// frame and its thickness in pixels.
#include "ChartTypes.h"
#include "TChartPen.h"
#include "TChartPersistent.h"
#include "platform/graphics/TBrush.h"

#include <memory>

class TChartWall : public TChartPersistent
{
    DECLARE_CLASS(TChartWall, TChartPersistent)
public:
    // Brush, Color, Dark3D, Pen, Size, Transparent.
    static void PublishProperties(TPropertyPublisher<TChartWall> &p);

    TChartWall();
    ~TChartWall() override;

    void Assign(const TPersistent *source) override;

    TBrush *Brush() const { return m_brush.get(); }
    void SetBrush(const TBrush *value) { m_brush->Assign(value); }
    TChartPen *Pen() const { return m_pen.get(); }
    void SetPen(const TChartPen *value) { m_pen->Assign(value); }
    // clTeeColor: the chart's own colour.
    TColor Color() const { return m_color; }
    void SetColor(TColor value) { change(m_color, value); }
    bool Dark3D() const { return m_dark3D; }
    void SetDark3D(bool value) { change(m_dark3D, value); }
    int Size() const { return m_size; }
    void SetSize(int value) { change(m_size, value); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value) { change(m_transparent, value); }

private:
    std::unique_ptr<TBrush> m_brush;
    std::unique_ptr<TChartPen> m_pen;
    TColor m_color = clTeeColor;
    bool m_dark3D = true;
    int m_size = 0;
    bool m_transparent = false;
};

/*
 * Holds the drawing settings that line-like series share and leaves the differences between them
 * to two constructor flags. Plain values go through change; the pens and the pointer are owned
 * objects that the getters hand out for direct editing and the setters fill with Assign. These
 * objects are not replaced during the life of the series, so pointers from the getters stay valid
 * until it is destroyed.
 */
#pragma once
// The line family (line, point, area series): a line through the points,
// an optional area under it, a pointer at each point, stairs.
#include "TChartSeries.h"
#include "TChartPen.h"
#include "TSeriesPointer.h"
#include "platform/graphics/TBrush.h"

#include <memory>

// The constructor is protected, so objects are made through derived classes, which fix the flags:
// TPointSeries passes false and true, TLineSeries false twice.
class TCustomSeries : public TChartSeries
{
    DECLARE_CLASS(TCustomSeries, TChartSeries)
public:
    // AreaBrush, AreaColor, AreaLinesPen, Dark3D, DrawArea, InvertedStairs,
    // LinePen, LineBrush, Pointer, Stairs.
    static void PublishProperties(TPropertyPublisher<TCustomSeries> &p);

    ~TCustomSeries() override;

    // Gives code that holds only a TChartSeries these settings without a cast; the result is the
    // series itself, not a copy.
    const TCustomSeries *AsLineFamily() const override { return this; }

    TBrushStyle AreaBrush() const { return m_areaBrush; }
    void SetAreaBrush(TBrushStyle value) { change(m_areaBrush, value); }
    // clTeeColor: the series' colour.
    TColor AreaColor() const { return m_areaColor; }
    void SetAreaColor(TColor value) { change(m_areaColor, value); }
    TChartPen *AreaLinesPen() const { return m_areaLinesPen.get(); }
    void SetAreaLinesPen(const TChartPen *value) { m_areaLinesPen->Assign(value); }
    bool Dark3D() const { return m_dark3D; }
    void SetDark3D(bool value) { change(m_dark3D, value); }
    bool DrawArea() const { return m_drawArea; }
    void SetDrawArea(bool value) { change(m_drawArea, value); }
    bool InvertedStairs() const { return m_invertedStairs; }
    void SetInvertedStairs(bool value) { change(m_invertedStairs, value); }
    TChartPen *LinePen() const { return m_linePen.get(); }
    void SetLinePen(const TChartPen *value) { m_linePen->Assign(value); }
    TBrushStyle LineBrush() const { return m_lineBrush; }
    void SetLineBrush(TBrushStyle value) { change(m_lineBrush, value); }
    TSeriesPointer *Pointer() const { return m_pointer.get(); }
    void SetPointer(const TSeriesPointer *value) { m_pointer->Assign(value); }
    bool Stairs() const { return m_stairs; }
    void SetStairs(bool value) { change(m_stairs, value); }

protected:
    // drawArea: an area series; pointerVisible: a point series.
    TCustomSeries(TComponent *owner, bool drawArea, bool pointerVisible);
    void AssignTypeSettings(const TChartSeries &source) override;

private:
    // The drawArea given to the constructor. No setter changes it, since PublishProperties
    // compares m_drawArea with it to decide whether DrawArea is stored.
    bool m_defaultDrawArea;
    TBrushStyle m_areaBrush = bsSolid;
    TColor m_areaColor = clTeeColor;
    std::unique_ptr<TChartPen> m_areaLinesPen;
    bool m_dark3D = true;
    // Has no initial value here because it starts equal to m_defaultDrawArea, so a new series does
    // not store DrawArea.
    bool m_drawArea;
    bool m_invertedStairs = false;
    std::unique_ptr<TChartPen> m_linePen;
    TBrushStyle m_lineBrush = bsSolid;
    std::unique_ptr<TSeriesPointer> m_pointer;
    bool m_stairs = false;
};

/*
 * Declares the legend as a set of plain values and three owned drawing objects, two pens and a
 * font. Setters of plain values pass through change, which stores the value and calls OnChange
 * only when it differs. Setters of pens and font copy the argument's content into the owned object
 * instead of swapping the pointer, so DividingLines, Font and Frame return the same objects for
 * the legend's whole life.
 */
#pragma once
// The chart's legend: where it stands, what it lists and how it looks.
// Margins and sizes are in pixels, TopPos and ColorWidth in percent.
#include "ChartTypes.h"
#include "TChartPen.h"
#include "TChartPersistent.h"
#include "platform/graphics/TFont.h"

#include <memory>

class TChartLegend : public TChartPersistent
{
    DECLARE_CLASS(TChartLegend, TChartPersistent)
public:
    // Alignment, Color, ColorWidth, DividingLines, Font, Frame, HorizMargin,
    // Inverted, LegendStyle, ResizeChart, ShadowColor, ShadowSize,
    // TextStyle, TopPos, VertMargin, Visible.
    static void PublishProperties(TPropertyPublisher<TChartLegend> &p);

    TChartLegend();
    ~TChartLegend() override;

    void Assign(const TPersistent *source) override;

    TLegendAlignment Alignment() const { return m_alignment; }
    // Setting laRight on a new legend gives no notice, since the member holds that value already.
    void SetAlignment(TLegendAlignment value) { change(m_alignment, value); }
    // True for a legend standing left or right of the chart.
    bool isVertical() const { return m_alignment == laLeft || m_alignment == laRight; }
    TColor Color() const { return m_color; }
    void SetColor(TColor value) { change(m_color, value); }
    int ColorWidth() const { return m_colorWidth; }
    void SetColorWidth(int value) { change(m_colorWidth, value); }
    // The legend keeps ownership: a caller may alter the pen through this pointer, and the change
    // reaches the legend by the pen's OnChange, but must not delete it.
    TChartPen *DividingLines() const { return m_dividingLines.get(); }
    void SetDividingLines(const TChartPen *value) { m_dividingLines->Assign(value); }
    TFont *Font() const { return m_font.get(); }
    void SetFont(const TFont *value) { m_font->Assign(value); }
    TChartPen *Frame() const { return m_frame.get(); }
    void SetFrame(const TChartPen *value) { m_frame->Assign(value); }
    int HorizMargin() const { return m_horizMargin; }
    void SetHorizMargin(int value) { change(m_horizMargin, value); }
    bool Inverted() const { return m_inverted; }
    void SetInverted(bool value) { change(m_inverted, value); }
    TLegendStyle LegendStyle() const { return m_legendStyle; }
    void SetLegendStyle(TLegendStyle value) { change(m_legendStyle, value); }
    bool ResizeChart() const { return m_resizeChart; }
    void SetResizeChart(bool value) { change(m_resizeChart, value); }
    TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TColor value) { change(m_shadowColor, value); }
    int ShadowSize() const { return m_shadowSize; }
    void SetShadowSize(int value) { change(m_shadowSize, value); }
    TLegendTextStyle TextStyle() const { return m_textStyle; }
    void SetTextStyle(TLegendTextStyle value) { change(m_textStyle, value); }
    int TopPos() const { return m_topPos; }
    void SetTopPos(int value) { change(m_topPos, value); }
    int VertMargin() const { return m_vertMargin; }
    void SetVertMargin(int value) { change(m_vertMargin, value); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { change(m_visible, value); }

private:
    // The initialisers are also the published defaults, so a change to one needs the same change
    // in PublishProperties.
    TLegendAlignment m_alignment = laRight;
    TColor m_color = clWhite;
    int m_colorWidth = 12;
    // Pens and font are created in the constructor and not replaced later, so their getters do not
    // return null.
    std::unique_ptr<TChartPen> m_dividingLines;
    std::unique_ptr<TFont> m_font;
    std::unique_ptr<TChartPen> m_frame;
    int m_horizMargin = 0;
    bool m_inverted = false;
    TLegendStyle m_legendStyle = lsAuto;
    bool m_resizeChart = true;
    TColor m_shadowColor = clBlack;
    int m_shadowSize = 3;
    TLegendTextStyle m_textStyle = ltsLeftValue;
    int m_topPos = 10;
    int m_vertMargin = 0;
    bool m_visible = true;
};

#pragma once
// A chart's title or foot: lines of text in a font, aligned, in an
// optional frame and fill.
#include "TChartPen.h"
#include "TChartPersistent.h"
#include "TChartStrings.h"
#include "platform/controls/TAlignment.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"

#include <memory>

class TChartTitle : public TChartPersistent
{
    DECLARE_CLASS(TChartTitle, TChartPersistent)
public:
    // AdjustFrame, Alignment, Brush, Font, Frame, Text, Visible.
    static void PublishProperties(TPropertyPublisher<TChartTitle> &p);

    // The title above the chart is blue, the foot below it red.
    explicit TChartTitle(bool isFoot = false);
    ~TChartTitle() override;

    void Assign(const TPersistent *source) override;

    bool AdjustFrame() const { return m_adjustFrame; }
    void SetAdjustFrame(bool value) { change(m_adjustFrame, value); }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { change(m_alignment, value); }
    TBrush *Brush() const { return m_brush.get(); }
    void SetBrush(const TBrush *value) { m_brush->Assign(value); }
    TFont *Font() const { return m_font.get(); }
    void SetFont(const TFont *value) { m_font->Assign(value); }
    TChartPen *Frame() const { return m_frame.get(); }
    void SetFrame(const TChartPen *value) { m_frame->Assign(value); }
    TChartStrings *Text() const { return m_text.get(); }
    void SetText(const TChartStrings *value) { m_text->Assign(value); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { change(m_visible, value); }

private:
    bool m_adjustFrame = true;
    TAlignment m_alignment = taCenter;
    std::unique_ptr<TBrush> m_brush;
    std::unique_ptr<TFont> m_font;
    std::unique_ptr<TChartPen> m_frame;
    std::unique_ptr<TChartStrings> m_text;
    bool m_visible = true;
};

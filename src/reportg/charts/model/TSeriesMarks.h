/*
 * Keeps what a renderer needs to know about a series' marks. Plain values are set through change;
 * the arrow pen, the font and the frame pen are owned objects filled with Assign. Callers may also
 * edit those objects through the getters, and the handlers installed by the constructor report
 * such edits.
 */
#pragma once
// The marks of a series: the small boxes that show each point's value,
// percent or label, joined to the point by an arrow ArrowLength pixels
// long.
#include "ChartTypes.h"
#include "TChartPen.h"
#include "TChartPersistent.h"
#include "platform/graphics/TFont.h"

#include <memory>

class TSeriesMarks : public TChartPersistent
{
    DECLARE_CLASS(TSeriesMarks, TChartPersistent)
public:
    // Arrow, ArrowLength, BackColor, Clip, Font, Frame, Style,
    // Transparent, Visible.
    static void PublishProperties(TPropertyPublisher<TSeriesMarks> &p);

    TSeriesMarks();
    ~TSeriesMarks() override;

    void Assign(const TPersistent *source) override;

    // The pen stays owned by the marks: callers may edit it but must not delete it or keep it
    // longer than the marks live. The same holds for Font and Frame.
    TChartPen *Arrow() const { return m_arrow.get(); }
    void SetArrow(const TChartPen *value) { m_arrow->Assign(value); }
    int ArrowLength() const { return m_arrowLength; }
    void SetArrowLength(int value) { change(m_arrowLength, value); }
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor value) { change(m_backColor, value); }
    bool Clip() const { return m_clip; }
    void SetClip(bool value) { change(m_clip, value); }
    TFont *Font() const { return m_font.get(); }
    // Fills the existing font, so pointers handed out earlier by Font stay valid.
    void SetFont(const TFont *value) { m_font->Assign(value); }
    TChartPen *Frame() const { return m_frame.get(); }
    void SetFrame(const TChartPen *value) { m_frame->Assign(value); }
    TSeriesMarksStyle Style() const { return m_style; }
    void SetStyle(TSeriesMarksStyle value) { change(m_style, value); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value) { change(m_transparent, value); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { change(m_visible, value); }

private:
    std::unique_ptr<TChartPen> m_arrow;
    // Equal to the published default, as are the initial values of the other plain fields; change
    // both places together.
    int m_arrowLength = 8;
    TColor m_backColor = clYellow;
    bool m_clip = false;
    std::unique_ptr<TFont> m_font;
    std::unique_ptr<TChartPen> m_frame;
    TSeriesMarksStyle m_style = smsLabel;
    bool m_transparent = false;
    // The style is already set to labels, so SetVisible(true) alone is enough to ask for them.
    bool m_visible = false;
};

/*
 * Publishes, builds and copies the settings for the marks at a series' points. The constructor
 * makes the arrow pen, the font and the frame pen and routes their notices to Changed, so a direct
 * edit of the font counts as a change of the marks.
 */
#include "TSeriesMarks.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TSeriesMarks::PublishProperties(TPropertyPublisher<TSeriesMarks> &p)
{
    using M = TSeriesMarks;
    p.object("Arrow", &M::Arrow, &M::SetArrow);
    p.integer("ArrowLength", &M::ArrowLength, &M::SetArrowLength).byDefault(8);
    p.integer("BackColor", &M::BackColor, &M::SetBackColor).byDefault(clYellow).writtenByName(ColorIdents());
    p.boolean("Clip", &M::Clip, &M::SetClip).byDefault(false);
    p.object("Font", &M::Font, &M::SetFont);
    p.object("Frame", &M::Frame, &M::SetFrame);
    p.enumeration("Style", &M::Style, &M::SetStyle, ChartIdentNames::MarksStyle()).byDefault(smsLabel);
    p.boolean("Transparent", &M::Transparent, &M::SetTransparent).byDefault(false);
    p.boolean("Visible", &M::Visible, &M::SetVisible).byDefault(false);
}

TSeriesMarks::TSeriesMarks()
    : m_arrow(std::make_unique<TChartPen>(clWhite)), m_font(std::make_unique<TFont>()),
      m_frame(std::make_unique<TChartPen>())
{
    // One handler serves all three because it ignores the sender. It captures this, so the pens
    // and the font must not outlive the marks.
    const auto changed = [this](TGraphicsObject *) { Changed(); };
    m_arrow->OnChange = changed;
    m_font->OnChange = changed;
    m_frame->OnChange = changed;
}

TSeriesMarks::~TSeriesMarks() = default;

void TSeriesMarks::Assign(const TPersistent *source)
{
    const auto *marks = rgOfClass<TSeriesMarks>(source);
    // A source of another class goes to the base class, and none of the settings below is touched.
    if (!marks) {
        TChartPersistent::Assign(source);
        return;
    }
    // Nothing groups these steps, so a listener may be told several times during one copy and find
    // the settings only partly copied.
    m_arrow->Assign(marks->m_arrow.get());
    SetArrowLength(marks->m_arrowLength);
    SetBackColor(marks->m_backColor);
    SetClip(marks->m_clip);
    m_font->Assign(marks->m_font.get());
    m_frame->Assign(marks->m_frame.get());
    SetStyle(marks->m_style);
    SetTransparent(marks->m_transparent);
    SetVisible(marks->m_visible);
}

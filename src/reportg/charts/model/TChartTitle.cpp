/*
 * Builds, copies and streams a chart heading whose brush, font, frame and text are objects it owns
 * for its whole life. The constructor points the OnChange of each of these at Changed(), so an
 * edit made directly through Font() or Text() is noticed like one made through a setter.
 */
#include "TChartTitle.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TChartTitle::PublishProperties(TPropertyPublisher<TChartTitle> &p)
{
    // The defaults given here equal the field initialisers in the header, so change both together.
    p.boolean("AdjustFrame", &TChartTitle::AdjustFrame, &TChartTitle::SetAdjustFrame).byDefault(true);
    p.enumeration("Alignment", &TChartTitle::Alignment, &TChartTitle::SetAlignment, ChartIdentNames::Alignment())
        .byDefault(taCenter);
    p.object("Brush", &TChartTitle::Brush, &TChartTitle::SetBrush);
    p.object("Font", &TChartTitle::Font, &TChartTitle::SetFont);
    p.object("Frame", &TChartTitle::Frame, &TChartTitle::SetFrame);
    p.object("Text", &TChartTitle::Text, &TChartTitle::SetText);
    p.boolean("Visible", &TChartTitle::Visible, &TChartTitle::SetVisible).byDefault(true);
}

TChartTitle::TChartTitle(bool isFoot)
    : m_brush(std::make_unique<TBrush>()), m_font(std::make_unique<TFont>()), m_frame(std::make_unique<TChartPen>()),
      m_text(std::make_unique<TChartStrings>())
{
    m_brush->SetStyle(bsClear);
    m_frame->SetVisible(false);
    m_font->SetColor(isFoot ? clRed : clBlue);
    // Hooked up after the starting style, visibility and colour are set, so those first settings
    // do not call Changed().
    const auto changed = [this](TGraphicsObject *) { Changed(); };
    m_brush->OnChange = changed;
    m_font->OnChange = changed;
    m_frame->OnChange = changed;
    m_text->OnChange = [this] { Changed(); };
}

TChartTitle::~TChartTitle() = default;

void TChartTitle::Assign(const TPersistent *source)
{
    const auto *title = rgOfClass<TChartTitle>(source);
    if (!title) {
        TChartPersistent::Assign(source);
        return;
    }
    SetAdjustFrame(title->m_adjustFrame);
    SetAlignment(title->m_alignment);
    // Assigns into the owned objects instead of replacing them, so pointers already handed out by
    // Brush() and the like stay valid.
    m_brush->Assign(title->m_brush.get());
    m_font->Assign(title->m_font.get());
    m_frame->Assign(title->m_frame.get());
    m_text->Assign(title->m_text.get());
    SetVisible(title->m_visible);
}

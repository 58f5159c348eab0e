/*
 * Publishes the legend's properties, builds its two pens and its font, and copies one legend onto
 * another. Plain values go through the setters, which report only real changes; pens and font
 * report through their own OnChange. Both routes end in Changed, which calls the holder's
 * OnChange, so an Assign that alters several values gives several notices.
 */
#include "TChartLegend.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TChartLegend::PublishProperties(TPropertyPublisher<TChartLegend> &p)
{
    using L = TChartLegend;
    // The defaults repeat the member initialisers in the class and must stay equal to them: a
    // value left out because it is at its default comes back as the initialiser. ColorWidth, for
    // instance, is 12 in both places.
    p.enumeration("Alignment", &L::Alignment, &L::SetAlignment, ChartIdentNames::LegendAlignment()).byDefault(laRight);
    p.integer("Color", &L::Color, &L::SetColor).byDefault(clWhite).writtenByName(ColorIdents());
    p.integer("ColorWidth", &L::ColorWidth, &L::SetColorWidth).byDefault(12);
    p.object("DividingLines", &L::DividingLines, &L::SetDividingLines);
    p.object("Font", &L::Font, &L::SetFont);
    p.object("Frame", &L::Frame, &L::SetFrame);
    p.integer("HorizMargin", &L::HorizMargin, &L::SetHorizMargin).byDefault(0);
    p.boolean("Inverted", &L::Inverted, &L::SetInverted).byDefault(false);
    p.enumeration("LegendStyle", &L::LegendStyle, &L::SetLegendStyle, ChartIdentNames::LegendStyle())
        .byDefault(lsAuto);
    p.boolean("ResizeChart", &L::ResizeChart, &L::SetResizeChart).byDefault(true);
    p.integer("ShadowColor", &L::ShadowColor, &L::SetShadowColor).byDefault(clBlack).writtenByName(ColorIdents());
    p.integer("ShadowSize", &L::ShadowSize, &L::SetShadowSize).byDefault(3);
    p.enumeration("TextStyle", &L::TextStyle, &L::SetTextStyle, ChartIdentNames::LegendTextStyle())
        .byDefault(ltsLeftValue);
    p.integer("TopPos", &L::TopPos, &L::SetTopPos).byDefault(10);
    p.integer("VertMargin", &L::VertMargin, &L::SetVertMargin).byDefault(0);
    p.boolean("Visible", &L::Visible, &L::SetVisible).byDefault(true);
}

TChartLegend::TChartLegend()
    : m_dividingLines(std::make_unique<TChartPen>()), m_font(std::make_unique<TFont>()),
      m_frame(std::make_unique<TChartPen>())
{
    m_dividingLines->SetVisible(false);
    // One handler serves the three parts; it holds a plain pointer to this legend, so it has to
    // stay with objects the legend owns.
    const auto changed = [this](TGraphicsObject *) { Changed(); };
    m_dividingLines->OnChange = changed;
    m_font->OnChange = changed;
    m_frame->OnChange = changed;
}

TChartLegend::~TChartLegend() = default;

void TChartLegend::Assign(const TPersistent *source)
{
    const auto *legend = rgOfClass<TChartLegend>(source);
    if (!legend) {
        TChartPersistent::Assign(source);
        return;
    }
    SetAlignment(legend->m_alignment);
    SetColor(legend->m_color);
    SetColorWidth(legend->m_colorWidth);
    // Pens and font are copied into the objects this legend already owns, so pointers handed out
    // earlier still point at them.
    m_dividingLines->Assign(legend->m_dividingLines.get());
    m_font->Assign(legend->m_font.get());
    m_frame->Assign(legend->m_frame.get());
    SetHorizMargin(legend->m_horizMargin);
    SetInverted(legend->m_inverted);
    SetLegendStyle(legend->m_legendStyle);
    SetResizeChart(legend->m_resizeChart);
    SetShadowColor(legend->m_shadowColor);
    SetShadowSize(legend->m_shadowSize);
    SetTextStyle(legend->m_textStyle);
    SetTopPos(legend->m_topPos);
    SetVertMargin(legend->m_vertMargin);
    SetVisible(legend->m_visible);
}

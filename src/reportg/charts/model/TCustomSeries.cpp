/*
 * Publishes, builds and copies the settings shared by series that draw a line, an area and a
 * pointer. The constructor hooks both pens and the pointer to Changed, so an edit made straight on
 * one of them is reported by the series. Copying goes through the setters and those same objects,
 * so it reports by the same paths.
 */
#include "TCustomSeries.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TCustomSeries::PublishProperties(TPropertyPublisher<TCustomSeries> &p)
{
    using S = TCustomSeries;
    p.enumeration("AreaBrush", &S::AreaBrush, &S::SetAreaBrush, ChartIdentNames::BrushStyle()).byDefault(bsSolid);
    p.integer("AreaColor", &S::AreaColor, &S::SetAreaColor).byDefault(clTeeColor).writtenByName(ColorIdents());
    p.object("AreaLinesPen", &S::AreaLinesPen, &S::SetAreaLinesPen);
    p.boolean("Dark3D", &S::Dark3D, &S::SetDark3D).byDefault(true);
    // No fixed default fits, because the constructor decides it: a series built with drawArea true
    // stores DrawArea only while it is false, one built with false only while it is true.
    p.boolean("DrawArea", &S::DrawArea, &S::SetDrawArea)
        .storedWhen([](const S *s) { return s->m_drawArea != s->m_defaultDrawArea; });
    p.boolean("InvertedStairs", &S::InvertedStairs, &S::SetInvertedStairs).byDefault(false);
    p.object("LinePen", &S::LinePen, &S::SetLinePen);
    p.enumeration("LineBrush", &S::LineBrush, &S::SetLineBrush, ChartIdentNames::BrushStyle()).byDefault(bsSolid);
    p.object("Pointer", &S::Pointer, &S::SetPointer);
    p.boolean("Stairs", &S::Stairs, &S::SetStairs).byDefault(false);
}

TCustomSeries::TCustomSeries(TComponent *owner, bool drawArea, bool pointerVisible)
    : TChartSeries(owner), m_defaultDrawArea(drawArea), m_areaLinesPen(std::make_unique<TChartPen>()),
      m_drawArea(drawArea), m_linePen(std::make_unique<TChartPen>()),
      m_pointer(std::make_unique<TSeriesPointer>(pointerVisible))
{
    const auto changed = [this](TGraphicsObject *) { Changed(); };
    m_areaLinesPen->OnChange = changed;
    m_linePen->OnChange = changed;
    m_pointer->OnChange = [this] { Changed(); };
}

TCustomSeries::~TCustomSeries() = default;

// m_defaultDrawArea is not copied, as it belongs to the target's kind. A target built with false
// that takes over true then differs from its own default, so DrawArea is stored.
void TCustomSeries::AssignTypeSettings(const TChartSeries &source)
{
    const auto *s = rgOfClass<TCustomSeries>(&source);
    // A source outside the line family has none of these settings, so the target keeps its own.
    if (!s)
        return;
    SetAreaBrush(s->m_areaBrush);
    SetAreaColor(s->m_areaColor);
    m_areaLinesPen->Assign(s->m_areaLinesPen.get());
    SetDark3D(s->m_dark3D);
    SetDrawArea(s->m_drawArea);
    SetInvertedStairs(s->m_invertedStairs);
    m_linePen->Assign(s->m_linePen.get());
    SetLineBrush(s->m_lineBrush);
    m_pointer->Assign(s->m_pointer.get());
    SetStairs(s->m_stairs);
}

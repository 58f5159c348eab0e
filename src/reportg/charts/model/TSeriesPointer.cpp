/*
 * Publishes, builds and copies the settings of the symbol at each point. The constructor's
 * argument sets the first visibility and is also kept as the default for storing. An edit of the
 * brush or pen runs to Changed here, and TCustomSeries uses the pointer's OnChange to pass it on
 * to the series.
 */
#include "TSeriesPointer.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TSeriesPointer::PublishProperties(TPropertyPublisher<TSeriesPointer> &p)
{
    using P = TSeriesPointer;
    p.object("Brush", &P::Brush, &P::SetBrush);
    p.boolean("Draw3D", &P::Draw3D, &P::SetDraw3D).byDefault(true);
    p.integer("HorizSize", &P::HorizSize, &P::SetHorizSize).byDefault(4);
    p.boolean("InflateMargins", &P::InflateMargins, &P::SetInflateMargins).byDefault(true);
    p.object("Pen", &P::Pen, &P::SetPen);
    p.enumeration("Style", &P::Style, &P::SetStyle, ChartIdentNames::PointerStyle()).byDefault(psRectangle);
    p.integer("VertSize", &P::VertSize, &P::SetVertSize).byDefault(4);
    // Compared with the constructor's value: a point series, built with true, stores Visible only
    // while it is false, a line series only while it is true.
    p.boolean("Visible", &P::Visible, &P::SetVisible)
        .storedWhen([](const P *pointer) { return pointer->m_visible != pointer->m_defaultVisible; });
}

TSeriesPointer::TSeriesPointer(bool visible)
    : m_defaultVisible(visible), m_brush(std::make_unique<TBrush>()), m_pen(std::make_unique<TChartPen>()),
      m_visible(visible)
{
    // Set before the handler below is installed, so this first colour is not reported as a change.
    m_brush->SetColor(clTeeColor);
    const auto changed = [this](TGraphicsObject *) { Changed(); };
    m_brush->OnChange = changed;
    m_pen->OnChange = changed;
}

TSeriesPointer::~TSeriesPointer() = default;

// m_defaultVisible stays the target's own. A pointer built hidden that copies a visible one ends
// with true against a default of false, so Visible is then stored.
void TSeriesPointer::Assign(const TPersistent *source)
{
    const auto *pointer = rgOfClass<TSeriesPointer>(source);
    if (!pointer) {
        TChartPersistent::Assign(source);
        return;
    }
    m_brush->Assign(pointer->m_brush.get());
    SetDraw3D(pointer->m_draw3D);
    SetHorizSize(pointer->m_horizSize);
    SetInflateMargins(pointer->m_inflateMargins);
    m_pen->Assign(pointer->m_pen.get());
    SetStyle(pointer->m_style);
    SetVertSize(pointer->m_vertSize);
    SetVisible(pointer->m_visible);
}

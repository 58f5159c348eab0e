/*
 * Sets up, copies and streams a wall of the chart, which owns its brush and pen. Changes inside
 * those two objects reach the wall through their OnChange handlers, while the plain settings go
 * through change() in the setters.
 */
#include "TChartWall.h"
#include "reportg/model/base/RGOfClass.h"

void TChartWall::PublishProperties(TPropertyPublisher<TChartWall> &p)
{
    p.object("Brush", &TChartWall::Brush, &TChartWall::SetBrush);
    p.integer("Color", &TChartWall::Color, &TChartWall::SetColor).byDefault(clTeeColor).writtenByName(ColorIdents());
    p.boolean("Dark3D", &TChartWall::Dark3D, &TChartWall::SetDark3D).byDefault(true);
    p.object("Pen", &TChartWall::Pen, &TChartWall::SetPen);
    p.integer("Size", &TChartWall::Size, &TChartWall::SetSize).byDefault(0);
    p.boolean("Transparent", &TChartWall::Transparent, &TChartWall::SetTransparent).byDefault(false);
}

TChartWall::TChartWall() : m_brush(std::make_unique<TBrush>()), m_pen(std::make_unique<TChartPen>())
{
    // The handler holds this wall's address, which is sound because the wall owns the brush.
    m_brush->OnChange = [this](TGraphicsObject *) { Changed(); };
    m_pen->OnChange = [this](TGraphicsObject *) { Changed(); };
}

TChartWall::~TChartWall() = default;

void TChartWall::Assign(const TPersistent *source)
{
    const auto *wall = rgOfClass<TChartWall>(source);
    // A source that is no wall is left to the base class, and nothing here is touched.
    if (!wall) {
        TChartPersistent::Assign(source);
        return;
    }
    m_brush->Assign(wall->m_brush.get());
    m_pen->Assign(wall->m_pen.get());
    SetColor(wall->m_color);
    SetDark3D(wall->m_dark3D);
    SetSize(wall->m_size);
    SetTransparent(wall->m_transparent);
}

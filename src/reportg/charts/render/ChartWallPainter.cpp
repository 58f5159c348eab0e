/*
 * Works out how each wall is filled and framed, then hands its shape to ChartSolidPainter in
 * front-plane coordinates with a range of depths. The walls go back, left, bottom, so a later one
 * covers an earlier one where they meet on the picture. The view supplies the thicknesses, while
 * the colours, brushes and pens come from the chart.
 */
#include "ChartWallPainter.h"

#include "ChartQtStyles.h"
#include "ChartSolidPainter.h"
#include "ChartView3D.h"
#include "reportg/charts/model/TCustomChart.h"
#include "platform/print/QtPenBrushStyles.h"

#include <QPainter>

namespace {

struct WallLook
{
    QBrush Brush;
    QPen Pen;
};

// The chart's back colour, else its panel's, stands in for clTeeColor.
WallLook lookOf(const TCustomChart &chart, const TChartWall &wall)
{
    // With a wall and back colour both clTeeColor and a panel colour of clTeeColor too, ChartColor
    // gets white as its last resort.
    const QColor panel = ChartColor(chart.Color(), Qt::white);
    const QColor fallback = chart.BackColor() != clTeeColor ? ChartColor(chart.BackColor(), panel) : panel;
    const QColor color = wall.Color() != clTeeColor ? ChartColor(wall.Color(), fallback) : fallback;
    // Clearing drops the fill alone; the pen is still returned, so the frame stays visible.
    const bool clear = wall.Transparent() || wall.Brush()->Style() == bsClear;
    return {clear ? QBrush(Qt::NoBrush) : QBrush(color, QtBrushStyle(wall.Brush()->Style())), ChartPen(*wall.Pen())};
}

QPolygonF rectShape(const QRectF &r)
{
    return QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
}

} // namespace

void ChartWallPainter::Draw(const ChartView3D &view) const
{
    if (!view.On || !m_chart.View3DWalls())
        return;
    const QRectF front(view.Front);
    const double depth = view.Depth;
    m_painter.save();
    {
        const TChartWall &wall = *m_chart.BackWall();
        const WallLook look = lookOf(m_chart, wall);
        // The solid lies behind the back plane: with Depth 20 and BackWall 5 it runs from z 20 to
        // 25, leaving 0 to 20 free.
        ChartSolidPainter(m_painter, view, wall.Dark3D()).Extrude(rectShape(front), depth, depth + view.BackWall, look.Brush, look.Pen);
    }
    const ChartSolidPainter plain(m_painter, view, false);
    {
        const TChartWall &wall = *m_chart.LeftWall();
        const WallLook look = lookOf(m_chart, wall);
        // The slab lies outside Front, to its left; without thickness just the face below is
        // drawn.
        if (view.LeftWall > 0)
            ChartSolidPainter(m_painter, view, wall.Dark3D())
                .Extrude(rectShape(QRectF(QPointF(front.left() - view.LeftWall, front.top()), front.bottomLeft())), 0, depth,
                         look.Brush, look.Pen);
        plain.Band(front.bottomLeft(), front.topLeft(), 0, depth, look.Brush, look.Pen);
    }
    {
        const TChartWall &wall = *m_chart.BottomWall();
        const WallLook look = lookOf(m_chart, wall);
        // Starting at left - LeftWall fills the corner under the left wall: left 50 and LeftWall 4
        // give 46.
        if (view.BottomWall > 0)
            ChartSolidPainter(m_painter, view, wall.Dark3D())
                .Extrude(rectShape(QRectF(QPointF(front.left() - view.LeftWall, front.bottom()),
                                          QPointF(front.right(), front.bottom() + view.BottomWall))),
                         0, depth, look.Brush, look.Pen);
        plain.Band(front.bottomLeft(), front.bottomRight(), 0, depth, look.Brush, look.Pen);
    }
    m_painter.restore();
}

#pragma once
// How a chart with View3D is seen: an oblique projection in which depth
// runs up and to the right at 45 degrees, the front plane where the axis
// scales map, the walls' thicknesses, and the zoom and offsets of the
// whole view. Rotation and elevation are seen orthogonal.
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QTransform>

class TCustomChart;

struct ChartView3D
{
    // False: the chart is drawn flat and nothing below applies.
    bool On = false;
    // Pixels from the front plane to the back one.
    int Depth = 0;
    // Where the axis scales map; the back plane is it moved by Depth.
    QRect Front;
    int LeftWall = 0;
    int BottomWall = 0;
    int BackWall = 0;
    // Zoom about the centre of the area, then the offsets.
    QTransform View;

    // The view of chart in the area the axes leave; pie: no walls.
    static ChartView3D Make(const TCustomChart &chart, const QRect &area, bool pie);

    // A point of the front plane moved back by z pixels.
    static QPointF At(QPointF p, double z) { return {p.x() + z, p.y() - z}; }
    QRect Back() const { return Front.translated(Depth, -Depth); }
};

#pragma once
// How a chart with View3D is seen. The axis scales map onto the front
// plane; a point of it pushed back by z pixels is projected onto the
// picture. Orthogonal: an oblique projection in which depth runs up and to
// the right at 45 degrees and the front plane stays as it is. Otherwise
// the box between the front and back planes is turned by the rotation
// about its vertical axis and by the elevation about its horizontal one,
// seen from an eye whose distance the perspective sets, and scaled to fit
// the area. Then the zoom and offsets move the whole view.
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
    // True for the oblique projection (Orthogonal, and always for a pie,
    // whose disc is tilted instead).
    bool Oblique = true;
    // How far a pie's disc is seen from above: the share of its height
    // left, and of the chart's depth its rim shows.
    double PieFlatness = 0.7;
    double PieRim = 1;

    // The range of Rotation and Elevation a chart is drawn in: from
    // FirstAngle to 360 (360 is straight on). Angles outside it are drawn
    // at the nearest end.
    static constexpr int FirstAngle = 270;

    // The view of chart in the area the axes leave; pie: no walls.
    static ChartView3D Make(const TCustomChart &chart, const QRect &area, bool pie);

    // A point of the front plane moved back by z pixels, on the picture.
    QPointF At(QPointF p, double z) const;
    // The plane z pixels behind the front one, as a transform from front
    // coordinates to the picture.
    QTransform Plane(double z) const;
    // What the box between the front and back planes covers on the picture.
    QRect Bounds() const;

private:
    // The turned projection: the eye's distance from the box's centre (0:
    // none, seen from infinitely far), the turns in radians, the box's
    // centre, and the scale and shift that fit the picture in the area.
    double m_eye = 0;
    double m_turn = 0;
    double m_tilt = 0;
    double m_centreX = 0;
    double m_centreY = 0;
    double m_centreZ = 0;
    double m_fit = 1;
    QPointF m_shift;

    // Where a point of the box lands before the fit: x and y, and the
    // eye's divisor (1 without perspective).
    struct Projected
    {
        double x, y, w;
    };
    Projected project(double x, double y, double z) const;
    void fitInto(const QRect &area);
};

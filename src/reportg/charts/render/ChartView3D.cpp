#include "ChartView3D.h"

#include "reportg/charts/model/TCustomChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// An angle of the 3D options as the turn away from straight on, in
// radians (0 to a quarter turn); one outside the drawn range is drawn at
// the end nearest to it on the circle.
double turnOf(int angle)
{
    angle %= 360;
    if (angle <= 0)
        angle += 360;
    if (angle < ChartView3D::FirstAngle)
        angle = angle < ChartView3D::FirstAngle / 2 ? 360 : ChartView3D::FirstAngle;
    return (360 - angle) * std::numbers::pi / 180;
}

} // namespace

ChartView3D ChartView3D::Make(const TCustomChart &chart, const QRect &area, bool pie)
{
    ChartView3D view;
    if (!chart.View3D() || area.width() < 1 || area.height() < 1)
        return view;
    view.On = true;
    const TView3DOptions &options = *chart.View3DOptions();
    const int shorter = std::min(area.width(), area.height());
    // Chart3DPercent 100 takes half the shorter side; at least a pixel.
    view.Depth = std::max(1, shorter * std::clamp(chart.Chart3DPercent(), 1, 100) / 200);
    if (!pie && chart.View3DWalls()) {
        // A wall never takes more than a quarter of the shorter side.
        const auto size = [&](const TChartWall *wall) { return std::clamp(wall->Size(), 0, shorter / 4); };
        view.LeftWall = size(chart.LeftWall());
        view.BottomWall = size(chart.BottomWall());
        view.BackWall = size(chart.BackWall());
    }
    view.Oblique = pie || options.Orthogonal();
    if (pie) {
        view.Front = area;
        if (!options.Orthogonal()) {
            // Straight on (360) the disc is seen edge on, from 270 from above.
            const double tilt = turnOf(options.Elevation());
            view.PieFlatness = std::max(0.05, std::sin(tilt));
            view.PieRim = std::cos(tilt);
        }
    } else if (view.Oblique) {
        const int back = view.Depth + view.BackWall;
        view.Front = QRect(QPoint(area.left() + view.LeftWall, area.top() + back),
                           QPoint(area.right() - back, area.bottom() - view.BottomWall));
    } else {
        view.Front = QRect(QPoint(area.left() + view.LeftWall, area.top()),
                           QPoint(area.right(), area.bottom() - view.BottomWall));
        view.m_turn = turnOf(options.Rotation());
        view.m_tilt = turnOf(options.Elevation());
        const double diagonal = std::hypot(double(area.width()), double(area.height()), double(view.Depth));
        // Perspective 15 puts the eye two and a half diagonals away; more
        // brings it nearer, never into the box.
        if (options.Perspective() > 0)
            view.m_eye = std::max(diagonal, diagonal * 2.5 * 15 / std::min(options.Perspective(), 100));
        view.m_centreX = view.Front.left() + view.Front.width() / 2.0;
        view.m_centreY = view.Front.top() + view.Front.height() / 2.0;
        view.m_centreZ = (view.Depth + view.BackWall) / 2.0;
        view.fitInto(area);
    }
    if (view.Front.width() < 1)
        view.Front.setWidth(1);
    if (view.Front.height() < 1)
        view.Front.setHeight(1);
    const double zoom = std::clamp(options.Zoom(), 1, 500) / 100.0;
    const QPointF centre = QRectF(area).center();
    view.View.translate(centre.x() + std::clamp(options.HorizOffset(), -1500, 1500),
                        centre.y() + std::clamp(options.VertOffset(), -1500, 1500));
    view.View.scale(zoom, zoom);
    view.View.translate(-centre.x(), -centre.y());
    return view;
}

ChartView3D::Projected ChartView3D::project(double x, double y, double z) const
{
    const double X = x - m_centreX;
    const double Y = y - m_centreY;
    const double Z = z - m_centreZ;
    // About the vertical axis: the right side comes into sight; then
    // about the horizontal one: the top does.
    const double turnedX = X * std::cos(m_turn) + Z * std::sin(m_turn);
    const double turnedZ = -X * std::sin(m_turn) + Z * std::cos(m_turn);
    const double tiltedY = Y * std::cos(m_tilt) - turnedZ * std::sin(m_tilt);
    const double tiltedZ = Y * std::sin(m_tilt) + turnedZ * std::cos(m_tilt);
    const double w = m_eye > 0 ? (m_eye + tiltedZ) / m_eye : 1;
    return {turnedX, tiltedY, w};
}

void ChartView3D::fitInto(const QRect &area)
{
    // The box with its walls' thickness, turned and seen at scale 1.
    const double left = Front.left() - LeftWall;
    const double right = Front.left() + Front.width();
    const double top = Front.top();
    const double bottom = Front.top() + Front.height() + BottomWall;
    const double back = Depth + BackWall;
    QPolygonF corners;
    for (const double x : {left, right})
        for (const double y : {top, bottom})
            for (const double z : {0.0, back}) {
                const Projected p = project(x, y, z);
                corners << QPointF(p.x / p.w, p.y / p.w);
            }
    const QRectF seen = corners.boundingRect();
    const double width = std::max(seen.width(), 1.0);
    const double height = std::max(seen.height(), 1.0);
    m_fit = std::min(area.width() / width, area.height() / height);
    m_shift = QRectF(area).center() - seen.center() * m_fit;
}

QPointF ChartView3D::At(QPointF p, double z) const
{
    if (Oblique)
        return {p.x() + z, p.y() - z};
    const Projected q = project(p.x(), p.y(), z);
    return QPointF(q.x / q.w, q.y / q.w) * m_fit + m_shift;
}

QTransform ChartView3D::Plane(double z) const
{
    if (Oblique)
        return QTransform::fromTranslate(z, -z);
    // Each of x, y and w of a projected point is affine in the point of the
    // plane: found from the origin and the two unit steps.
    const Projected o = project(0, 0, z);
    const Projected ex = project(1, 0, z);
    const Projected ey = project(0, 1, z);
    const auto picture = [this](const Projected &p) {
        return Projected{p.x * m_fit + m_shift.x() * p.w, p.y * m_fit + m_shift.y() * p.w, p.w};
    };
    const Projected po = picture(o);
    const Projected px = picture(ex);
    const Projected py = picture(ey);
    return QTransform(px.x - po.x, px.y - po.y, px.w - po.w, py.x - po.x, py.y - po.y, py.w - po.w, po.x, po.y, po.w);
}

QRect ChartView3D::Bounds() const
{
    if (Oblique)
        return QRect(QPoint(Front.left(), Front.top() - Depth), QPoint(Front.right() + Depth, Front.bottom()));
    const QRectF front(Front);
    QPolygonF corners;
    for (const double z : {0.0, double(Depth)})
        for (const QPointF &p : {front.topLeft(), front.topRight(), front.bottomLeft(), front.bottomRight()})
            corners << At(p, z);
    return corners.boundingRect().toAlignedRect();
}

#include "ChartSolidPainter.h"

#include "ChartSeriesPainter.h"
#include "ChartView3D.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Twice the signed area; positive for a clockwise outline on screen.
double signedArea(const QPolygonF &p)
{
    double sum = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF &a = p[i];
        const QPointF &b = p[(i + 1) % p.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

} // namespace

QBrush ChartSolidPainter::Shaded(const QBrush &brush, QPointF normal) const
{
    if (!m_dark || brush.style() == Qt::NoBrush || brush.style() >= Qt::LinearGradientPattern)
        return brush;
    QBrush shaded = brush;
    // Seen from the side rather than from the top: darker.
    shaded.setColor(normal.x() > -normal.y() ? brush.color().darker(150) : brush.color().darker(120));
    return shaded;
}

void ChartSolidPainter::face(const QPolygonF &points, const QBrush &brush, const QPen &pen) const
{
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    FillChartShape(m_painter, path, brush);
    if (pen.style() != Qt::NoPen)
        m_painter.strokePath(path, pen);
}

void ChartSolidPainter::Extrude(const QPolygonF &shape, double z0, double z1, const QBrush &brush,
                                const QPen &pen) const
{
    QPolygonF outline = shape;
    if (outline.size() > 1 && outline.first() == outline.last())
        outline.removeLast();
    if (outline.isEmpty())
        return;
    QPolygonF front;
    front.reserve(outline.size());
    for (const QPointF &p : outline)
        front << m_view.At(p, z0);
    // Which way the outline turns on the picture; a face of the side shows
    // when it turns the other way (its outside faces the eye).
    const double frontArea = signedArea(front);
    const double turn = (frontArea != 0 ? frontArea : signedArea(outline)) >= 0 ? 1 : -1;
    const double outlineTurn = signedArea(outline) >= 0 ? 1 : -1;
    if (z1 > z0) {
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF a = outline[i];
            const QPointF b = outline[(i + 1) % outline.size()];
            const QPointF d = b - a;
            const double length = std::hypot(d.x(), d.y());
            if (!(length > 0))
                continue;
            const QPolygonF side({m_view.At(a, z0), m_view.At(b, z0), m_view.At(b, z1), m_view.At(a, z1)});
            const double area = signedArea(side);
            // Edge on (within rounding of the picture's pixels): not seen.
            if (std::abs(area) < 1e-9 * (1 + length * (z1 - z0)) || turn * area > 0)
                continue;
            // Outward normal on the front plane, for the shading.
            const QPointF normal(outlineTurn * d.y() / length, -outlineTurn * d.x() / length);
            face(side, Shaded(brush, normal), pen);
        }
    }
    if (std::abs(frontArea) > 0)
        face(front, brush, pen);
}

void ChartSolidPainter::Band(QPointF a, QPointF b, double z0, double z1, const QBrush &brush, const QPen &pen) const
{
    if (b.x() < a.x())
        std::swap(a, b);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // The upper side's normal; the lower side shows when it turns away.
    QPointF normal = length > 0 ? QPointF(d.y() / length, -d.x() / length) : QPointF(0, -1);
    if (normal.x() - normal.y() < 0)
        normal = -normal;
    face(QPolygonF({m_view.At(a, z0), m_view.At(b, z0), m_view.At(b, z1), m_view.At(a, z1)}), Shaded(brush, normal), pen);
}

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
    const double turn = signedArea(outline) >= 0 ? 1 : -1;
    if (z1 > z0) {
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF a = outline[i];
            const QPointF b = outline[(i + 1) % outline.size()];
            const QPointF d = b - a;
            const double length = std::hypot(d.x(), d.y());
            if (!(length > 0))
                continue;
            // Outward normal; the face shows when it turns towards the
            // depth's direction (right and up).
            const QPointF normal(turn * d.y() / length, -turn * d.x() / length);
            if (normal.x() - normal.y() <= 0)
                continue;
            face(QPolygonF({ChartView3D::At(a, z0), ChartView3D::At(b, z0), ChartView3D::At(b, z1), ChartView3D::At(a, z1)}),
                 Shaded(brush, normal), pen);
        }
    }
    QPolygonF front;
    front.reserve(outline.size());
    for (const QPointF &p : outline)
        front << ChartView3D::At(p, z0);
    if (std::abs(signedArea(front)) > 0)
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
    face(QPolygonF({ChartView3D::At(a, z0), ChartView3D::At(b, z0), ChartView3D::At(b, z1), ChartView3D::At(a, z1)}),
         Shaded(brush, normal), pen);
}

#pragma once
// The solids of a 3D chart: a flat shape of the front plane pushed back
// between two depths, and the bands of a ribbon, as the view projects them. Faces seen from the top
// or the side are darkened under Dark3D, the side more than the top.
#include <QBrush>
#include <QPen>
#include <QPolygonF>

class QPainter;
struct ChartView3D;

class ChartSolidPainter
{
public:
    // Depths are projected as view sees them; it must outlive the painter.
    ChartSolidPainter(QPainter &painter, const ChartView3D &view, bool dark)
        : m_painter(painter), m_view(view), m_dark(dark)
    {
    }

    // The faces of shape seen from the front, then shape itself at z0.
    void Extrude(const QPolygonF &shape, double z0, double z1, const QBrush &brush, const QPen &pen) const;
    // The band from a to b between depths z0 and z1, shaded as the side of
    // it that shows.
    void Band(QPointF a, QPointF b, double z0, double z1, const QBrush &brush, const QPen &pen) const;
    // brush darkened for a face whose outward normal is normal (screen
    // axes, y down); gradients are left as they are.
    QBrush Shaded(const QBrush &brush, QPointF normal) const;

private:
    void face(const QPolygonF &points, const QBrush &brush, const QPen &pen) const;

    QPainter &m_painter;
    const ChartView3D &m_view;
    bool m_dark;
};

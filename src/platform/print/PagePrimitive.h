#pragma once
// One drawing step of a page record, in device pixels of the reference
// printer. Which members count depends on Kind; the style indexes point into
// the record's pools (-1: none, drawn without pen, brush or font).
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

enum class PrimitiveKind : quint8 {
    Line,       // Line
    Rect,       // Rect, outlined with the pen and filled with the brush
    Ellipse,    // Rect
    Polygon,    // Polygons[0], filled with FillRule
    Polyline,   // Polygons[0], pen only
    Path,       // Polygons (subpaths), filled with FillRule, outlined
    Text,       // Text with its baseline starting at Point
    TextInRect, // Text at Point, clipped to Rect
    Image,      // Images[Index] stretched into Rect
    Clip,       // clip to Polygons, or to Rect when there are none, from here on
                // (replacing any earlier clip)
    NoClip,     // no clip from here on
    Record      // nested record Records[Index] drawn into Rect
};

struct PagePrimitive
{
    PrimitiveKind Kind = PrimitiveKind::Line;
    qint32 Pen = -1;
    qint32 Brush = -1;
    qint32 Font = -1;
    qint32 Provenance = -1;
    // Image or nested record; Qt::FillRule for polygons and paths.
    qint32 Index = -1;
    qint32 FillRule = 0;
    QRectF Rect;
    QLineF Line;
    QPointF Point;
    QList<QPolygonF> Polygons;
    QString Text;
};

/*
 * Builds a JSON tree from a record and prints it indented. dump starts recordJson at depth 0,
 * which writes the header and calls primitiveJson for each primitive; a primitive that holds a
 * nested record calls recordJson again one level deeper. Pool indexes are resolved on the way, so
 * the text shows the values and not the numbers that refer to them. Pen cap and join, font kerning
 * and the fill rule are not written, so a difference in those alone does not show in a dump.
 */
#include "PageRecordJson.h"

#include "PageRecord.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Infinite values and NaN become 0, as
// they have no integer to round to.
int px(qreal v)
{
    return std::isfinite(v) ? int(std::lround(v)) : 0;
}

QString kindName(PrimitiveKind kind)
{
    switch (kind) {
    case PrimitiveKind::Line: return QStringLiteral("line");
    case PrimitiveKind::Rect: return QStringLiteral("rect");
    case PrimitiveKind::Ellipse: return QStringLiteral("ellipse");
    case PrimitiveKind::Polygon: return QStringLiteral("polygon");
    case PrimitiveKind::Polyline: return QStringLiteral("polyline");
    case PrimitiveKind::Path: return QStringLiteral("path");
    case PrimitiveKind::Text: return QStringLiteral("text");
    case PrimitiveKind::TextInRect: return QStringLiteral("textInRect");
    case PrimitiveKind::Image: return QStringLiteral("image");
    case PrimitiveKind::Clip: return QStringLiteral("clip");
    case PrimitiveKind::NoClip: return QStringLiteral("noClip");
    case PrimitiveKind::Record: return QStringLiteral("record");
    }
    // Reached only by a value outside the enumeration, which then dumps with an empty kind. With
    // no default in the switch, compilers can warn when a new kind lacks its name.
    return QString();
}

// The four numbers are rounded separately, so left plus width can miss the rounded right edge:
// left 0.4 and width 10.4 give 0 and 10, though the edge at 10.8 would round to 11.
QJsonArray rectJson(const QRectF &r)
{
    return {px(r.left()), px(r.top()), px(r.width()), px(r.height())};
}

// One flat array for each polygon, x and y in turn, so a triangle gives six numbers.
QJsonArray polygonsJson(const QList<QPolygonF> &polygons)
{
    QJsonArray all;
    for (const QPolygonF &polygon : polygons) {
        QJsonArray points;
        for (const QPointF &p : polygon) {
            points.append(px(p.x()));
            points.append(px(p.y()));
        }
        all.append(points);
    }
    return all;
}

// Alpha comes first and leading zeros are kept: opaque black is #ff000000, fully transparent green
// #0000ff00.
QString colorText(QRgb color)
{
    return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0'));
}

// Declared ahead because primitiveJson and recordJson call each other.
QJsonObject recordJson(const PageRecord &record, int depth);

QJsonObject primitiveJson(const PageRecord &record, const PagePrimitive &p, int depth)
{
    QJsonObject o;
    o[QStringLiteral("kind")] = kindName(p.Kind);
    // An index outside its pool, such as -1, leaves the key out instead of failing; brush, font
    // and provenance below follow the same rule.
    if (p.Pen >= 0 && size_t(p.Pen) < record.pens().size()) {
        const RecordPen &pen = record.pens()[size_t(p.Pen)];
        o[QStringLiteral("pen")] = QJsonObject{{QStringLiteral("color"), colorText(pen.Color)},
                                               {QStringLiteral("width"), px(pen.Width)},
                                               {QStringLiteral("style"), pen.Style}};
    }
    if (p.Brush >= 0 && size_t(p.Brush) < record.brushes().size()) {
        const RecordBrush &brush = record.brushes()[size_t(p.Brush)];
        o[QStringLiteral("brush")] =
            QJsonObject{{QStringLiteral("color"), colorText(brush.Color)}, {QStringLiteral("style"), brush.Style}};
    }
    if (p.Font >= 0 && size_t(p.Font) < record.fonts().size()) {
        const RecordFont &font = record.fonts()[size_t(p.Font)];
        QJsonObject fontJson{{QStringLiteral("family"), font.Family},
                             {QStringLiteral("pixelSize"), font.PixelSize},
                             {QStringLiteral("weight"), font.Weight},
                             {QStringLiteral("italic"), font.Italic},
                             {QStringLiteral("stretch"), font.Stretch}};
        // Level text, by far the most, keeps its dump as it was.
        if (font.Angle != 0)
            fontJson[QStringLiteral("angle")] = std::round(font.Angle * 100) / 100;
        o[QStringLiteral("font")] = fontJson;
    }
    if (p.Provenance >= 0 && size_t(p.Provenance) < record.provenances().size()) {
        const RecordProvenance &from = record.provenances()[size_t(p.Provenance)];
        o[QStringLiteral("from")] = QJsonObject{{QStringLiteral("control"), from.Control},
                                                {QStringLiteral("class"), from.ClassName},
                                                {QStringLiteral("structure"), from.Structure}};
    }
    switch (p.Kind) {
    case PrimitiveKind::Line:
        o[QStringLiteral("line")] = QJsonArray{px(p.Line.x1()), px(p.Line.y1()), px(p.Line.x2()), px(p.Line.y2())};
        break;
    case PrimitiveKind::Rect:
    case PrimitiveKind::Ellipse:
        o[QStringLiteral("rect")] = rectJson(p.Rect);
        break;
    case PrimitiveKind::Polygon:
    case PrimitiveKind::Polyline:
    case PrimitiveKind::Path:
        o[QStringLiteral("polygons")] = polygonsJson(p.Polygons);
        break;
    case PrimitiveKind::Clip:
        // A clip is a rectangle unless it has polygons; then only the polygons are written and
        // Rect does not show.
        if (p.Polygons.isEmpty())
            o[QStringLiteral("rect")] = rectJson(p.Rect);
        else
            o[QStringLiteral("polygons")] = polygonsJson(p.Polygons);
        break;
    case PrimitiveKind::TextInRect:
        o[QStringLiteral("rect")] = rectJson(p.Rect);
        // Text in a rectangle also carries its point and its text, so it goes on into the plain
        // text case.
        [[fallthrough]];
    case PrimitiveKind::Text:
        o[QStringLiteral("at")] = QJsonArray{px(p.Point.x()), px(p.Point.y())};
        o[QStringLiteral("text")] = p.Text;
        break;
    case PrimitiveKind::Image:
        o[QStringLiteral("rect")] = rectJson(p.Rect);
        if (p.Index >= 0 && size_t(p.Index) < record.images().size()) {
            const QImage &image = record.images()[size_t(p.Index)];
            // Brought to one pixel format first, so that an indexed and an RGB32 image showing the
            // same colours get the same checksum. The pixels are hashed as 32-bit values in host
            // byte order, which ties the checksum to that order.
            const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
            const QByteArray bytes(reinterpret_cast<const char *>(rgb.constBits()), qsizetype(rgb.sizeInBytes()));
            o[QStringLiteral("image")] = QJsonObject{
                {QStringLiteral("size"), QJsonArray{image.width(), image.height()}},
                {QStringLiteral("sha1"),
                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())}};
        }
        break;
    case PrimitiveKind::NoClip:
        break;
    case PrimitiveKind::Record:
        o[QStringLiteral("rect")] = rectJson(p.Rect);
        // Bounds the recursion: records at depths 0 to 15 write out their nested records, while
        // one at depth 16 gives only the rectangle and styles of such a primitive.
        if (depth < 16 && p.Index >= 0 && size_t(p.Index) < record.records().size())
            o[QStringLiteral("record")] = recordJson(*record.records()[size_t(p.Index)], depth + 1);
        break;
    }
    return o;
}

// A nested record passes through here as well, so it carries its own header, and its primitives
// resolve their indexes in its own pools.
QJsonObject recordJson(const PageRecord &record, int depth)
{
    const PageRecordHeader &h = record.header();
    QJsonObject header{{QStringLiteral("dpi"), QJsonArray{h.DpiX, h.DpiY}},
                       {QStringLiteral("page"), QJsonArray{h.PageSize.width(), h.PageSize.height()}},
                       {QStringLiteral("printable"), rectJson(QRectF(h.PrintableRect))},
                       {QStringLiteral("orientation"), h.Setup.Orientation},
                       {QStringLiteral("paperSize"), h.Setup.PaperSize}};
    QJsonArray primitives;
    for (const PagePrimitive &p : record.primitives())
        primitives.append(primitiveJson(record, p, depth));
    return QJsonObject{{QStringLiteral("header"), header}, {QStringLiteral("primitives"), primitives}};
}

} // namespace

QByteArray PageRecordJson::dump(const PageRecord &record)
{
    return QJsonDocument(recordJson(record, 0)).toJson(QJsonDocument::Indented);
}

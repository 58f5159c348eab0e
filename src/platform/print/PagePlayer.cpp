#include "PagePlayer.h"

#include "PageRecord.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <optional>
#include <vector>

namespace {

QPen toPen(const PageRecord &record, int index)
{
    if (index < 0 || size_t(index) >= record.pens().size())
        return QPen(Qt::NoPen);
    const RecordPen &p = record.pens()[size_t(index)];
    QPen pen(QColor::fromRgba(p.Color));
    pen.setWidthF(p.Width);
    pen.setStyle(Qt::PenStyle(p.Style));
    pen.setCapStyle(Qt::PenCapStyle(p.Cap));
    pen.setJoinStyle(Qt::PenJoinStyle(p.Join));
    return pen;
}

QBrush toBrush(const PageRecord &record, int index)
{
    if (index < 0 || size_t(index) >= record.brushes().size())
        return QBrush(Qt::NoBrush);
    const RecordBrush &b = record.brushes()[size_t(index)];
    return QBrush(QColor::fromRgba(b.Color), Qt::BrushStyle(b.Style));
}

QFont toFont(const PageRecord &record, int index)
{
    QFont font;
    if (index < 0 || size_t(index) >= record.fonts().size())
        return font;
    const RecordFont &f = record.fonts()[size_t(index)];
    font.setFamily(f.Family);
    font.setPixelSize(std::max(1, f.PixelSize));
    font.setWeight(QFont::Weight(f.Weight));
    font.setItalic(f.Italic);
    font.setKerning(f.Kerning);
    if (f.Stretch != 100)
        font.setStretch(f.Stretch);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPainterPath toPath(const QList<QPolygonF> &polygons, int fillRule)
{
    QPainterPath path;
    path.setFillRule(Qt::FillRule(fillRule));
    for (const QPolygonF &polygon : polygons)
        path.addPolygon(polygon);
    return path;
}

bool usableScale(qreal s)
{
    return std::isfinite(s) && s > 0;
}

// The record's styles as Qt's, built once per replay.
struct PlayerStyles
{
    explicit PlayerStyles(const PageRecord &record)
    {
        for (size_t i = 0; i < record.pens().size(); ++i)
            pens.push_back(toPen(record, int(i)));
        for (size_t i = 0; i < record.brushes().size(); ++i)
            brushes.push_back(toBrush(record, int(i)));
        for (size_t i = 0; i < record.fonts().size(); ++i)
            fonts.push_back(toFont(record, int(i)));
    }
    QPen pen(int index) const
    {
        return index >= 0 && size_t(index) < pens.size() ? pens[size_t(index)] : QPen(Qt::NoPen);
    }
    QBrush brush(int index) const
    {
        return index >= 0 && size_t(index) < brushes.size() ? brushes[size_t(index)] : QBrush(Qt::NoBrush);
    }
    QFont font(int index) const { return index >= 0 && size_t(index) < fonts.size() ? fonts[size_t(index)] : QFont(); }

    std::vector<QPen> pens;
    std::vector<QBrush> brushes;
    std::vector<QFont> fonts;
};

// Draws the record in its own pixels; the painter already holds the scale.
// baseClip is the clip the caller gave, in the same coordinates.
void playPrimitives(const PageRecord &record, QPainter &painter, const std::optional<QPainterPath> &baseClip,
                    int depth)
{
    const PlayerStyles styles(record);
    for (const PagePrimitive &p : record.primitives()) {
        switch (p.Kind) {
        case PrimitiveKind::Line:
            painter.setPen(styles.pen(p.Pen));
            painter.drawLine(p.Line);
            break;
        case PrimitiveKind::Rect:
            painter.setPen(styles.pen(p.Pen));
            painter.setBrush(styles.brush(p.Brush));
            painter.drawRect(p.Rect);
            break;
        case PrimitiveKind::Ellipse:
            painter.setPen(styles.pen(p.Pen));
            painter.setBrush(styles.brush(p.Brush));
            painter.drawEllipse(p.Rect);
            break;
        case PrimitiveKind::Polygon:
            if (!p.Polygons.isEmpty()) {
                painter.setPen(styles.pen(p.Pen));
                painter.setBrush(styles.brush(p.Brush));
                painter.drawPolygon(p.Polygons.first(), Qt::FillRule(p.FillRule));
            }
            break;
        case PrimitiveKind::Polyline:
            if (!p.Polygons.isEmpty()) {
                painter.setPen(styles.pen(p.Pen));
                painter.drawPolyline(p.Polygons.first());
            }
            break;
        case PrimitiveKind::Path:
            painter.setPen(styles.pen(p.Pen));
            painter.setBrush(styles.brush(p.Brush));
            painter.drawPath(toPath(p.Polygons, p.FillRule));
            break;
        case PrimitiveKind::Text:
        case PrimitiveKind::TextInRect: {
            const bool clipped = p.Kind == PrimitiveKind::TextInRect;
            if (clipped) {
                painter.save();
                painter.setClipRect(p.Rect, Qt::IntersectClip);
            }
            painter.setPen(styles.pen(p.Pen));
            painter.setFont(styles.font(p.Font));
            painter.drawText(p.Point, p.Text);
            if (clipped)
                painter.restore();
            break;
        }
        case PrimitiveKind::Image:
            if (p.Index >= 0 && size_t(p.Index) < record.images().size())
                painter.drawImage(p.Rect, record.images()[size_t(p.Index)]);
            break;
        case PrimitiveKind::Clip: {
            const Qt::ClipOperation operation = baseClip ? Qt::IntersectClip : Qt::ReplaceClip;
            if (baseClip)
                painter.setClipPath(*baseClip);
            if (p.Polygons.isEmpty())
                painter.setClipRect(p.Rect, operation);
            else
                painter.setClipPath(toPath(p.Polygons, p.FillRule), operation);
            break;
        }
        case PrimitiveKind::NoClip:
            if (baseClip)
                painter.setClipPath(*baseClip);
            else
                painter.setClipping(false);
            break;
        case PrimitiveKind::Record:
            // A record nested in itself would never end; depth bounds it.
            if (depth < 16 && p.Index >= 0 && size_t(p.Index) < record.records().size()) {
                const PageRecord &nested = *record.records()[size_t(p.Index)];
                const QSize size = nested.header().PageSize;
                if (size.width() > 0 && size.height() > 0 && p.Rect.width() > 0 && p.Rect.height() > 0) {
                    painter.save();
                    painter.translate(p.Rect.topLeft());
                    painter.scale(p.Rect.width() / size.width(), p.Rect.height() / size.height());
                    std::optional<QPainterPath> clip;
                    if (painter.hasClipping())
                        clip = painter.clipPath();
                    playPrimitives(nested, painter, clip, depth + 1);
                    painter.restore();
                }
            }
            break;
        }
    }
}

} // namespace

void PagePlayer::play(const PageRecord &record, QPainter &painter, qreal scaleX, qreal scaleY, const QPointF &origin)
{
    if (!usableScale(scaleX) || !usableScale(scaleY) || !painter.isActive())
        return;
    painter.save();
    painter.translate(origin);
    painter.scale(scaleX, scaleY);
    painter.setBrushOrigin(0, 0);
    std::optional<QPainterPath> baseClip;
    if (painter.hasClipping())
        baseClip = painter.clipPath();
    playPrimitives(record, painter, baseClip, 0);
    painter.restore();
}

void PagePlayer::playInto(const PageRecord &record, QPainter &painter, const QRectF &target)
{
    const QSize size = record.header().PageSize;
    if (size.width() <= 0 || size.height() <= 0)
        return;
    play(record, painter, target.width() / size.width(), target.height() / size.height(), target.topLeft());
}

qreal PagePlayer::scaleFor(int recordDpi, int deviceDpi)
{
    if (recordDpi <= 0 || deviceDpi <= 0)
        return 0;
    return qreal(deviceDpi) / qreal(recordDpi);
}

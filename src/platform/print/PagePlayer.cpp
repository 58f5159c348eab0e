#include "PagePlayer.h"

#include "PageRecord.h"
#include "RecordTextBounds.h"

#include <QPaintEngine>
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

// A record sets its clip before each text and shape; most draw well inside
// it. The clip is put on the painter only before a step that might reach
// out of it: a device spends time, and a PDF file room, on each change.
class LazyClip
{
public:
    LazyClip(QPainter &painter, const std::optional<QPainterPath> &baseClip)
        : m_painter(painter), m_baseClip(baseClip)
    {
    }

    void set(const PagePrimitive *clip) { m_wanted = clip; }

    // Before a step that covers box (null: unknown or unbounded).
    void prepare(const std::optional<QRectF> &box)
    {
        if (!m_wanted) {
            apply(nullptr);
            return;
        }
        if (box && inside(*box, m_wanted)) {
            if (m_applied != m_wanted)
                apply(nullptr);
            return;
        }
        apply(m_wanted);
    }

    // The box (margins included) lies in the rectangle of clip: the clip
    // would leave the step whole.
    static bool inside(const QRectF &box, const PagePrimitive *clip)
    {
        return clip && clip->Polygons.isEmpty() && clip->Rect.normalized().contains(box);
    }

private:
    void apply(const PagePrimitive *clip)
    {
        if (clip == m_applied)
            return;
        if (!clip) {
            if (m_baseClip)
                m_painter.setClipPath(*m_baseClip);
            else
                m_painter.setClipping(false);
        } else {
            const Qt::ClipOperation operation = m_baseClip ? Qt::IntersectClip : Qt::ReplaceClip;
            if (m_baseClip)
                m_painter.setClipPath(*m_baseClip);
            if (clip->Polygons.isEmpty())
                m_painter.setClipRect(clip->Rect, operation);
            else
                m_painter.setClipPath(toPath(clip->Polygons, clip->FillRule), operation);
        }
        m_applied = clip;
    }

    QPainter &m_painter;
    const std::optional<QPainterPath> &m_baseClip;
    const PagePrimitive *m_wanted = nullptr;
    const PagePrimitive *m_applied = nullptr;
};

// The room a step with a pen of that width (record pixels; 0 is one device
// pixel) may take beyond its geometry: half the width, caps and joins
// (miters up to the painter's limit of 2) and a device pixel.
qreal penReach(const PageRecord &record, int pen, qreal devicePixel)
{
    if (pen < 0 || size_t(pen) >= record.pens().size())
        return devicePixel;
    const qreal width = record.pens()[size_t(pen)].Width;
    return (width > 0 ? width : devicePixel) + devicePixel;
}

// Whether the painter draws on paper-like vector output, where a glyph
// lying inside a clip is drawn the same without it; a raster device also
// snaps glyphs and clips to its pixels.
bool vectorDevice(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

// Turns the page by angle degrees counter-clockwise about point.
QTransform turnedAbout(const QPointF &point, double angle)
{
    QTransform t;
    t.translate(point.x(), point.y());
    t.rotate(-angle);
    t.translate(-point.x(), -point.y());
    return t;
}

RecordTextBounds &playerTextBounds()
{
    thread_local RecordTextBounds bounds;
    return bounds;
}

// Draws the record in its own pixels; the painter already holds the scale.
// baseClip is the clip the caller gave, in the same coordinates.
void playPrimitives(const PageRecord &record, QPainter &painter, const std::optional<QPainterPath> &baseClip,
                    int depth)
{
    const PlayerStyles styles(record);
    // One device pixel in record pixels.
    const QTransform device = painter.deviceTransform();
    const qreal deviceScale = std::min(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
    const qreal devicePixel = deviceScale > 0 ? 1 / deviceScale : 1;
    // Outlines are known to 1/64 pixel. A raster device hints glyphs, moving
    // their edges by up to a pixel, and snaps clips to its pixels.
    const qreal textMargin = vectorDevice(painter) ? 1.0 / 32 : 2 * devicePixel;
    LazyClip clip(painter, baseClip);
    RecordTextBounds &textBounds = playerTextBounds();
    // Styles last put on the painter; restores below put back what was set
    // before their save, so these stay true.
    int pen = -2;
    int brush = -2;
    int font = -2;
    const auto usePen = [&](int index) {
        if (index != pen)
            painter.setPen(styles.pen(index));
        pen = index;
    };
    const auto useBrush = [&](int index) {
        if (index != brush)
            painter.setBrush(styles.brush(index));
        brush = index;
    };
    const auto useFont = [&](int index) {
        if (index != font)
            painter.setFont(styles.font(index));
        font = index;
    };
    const auto reach = [&](const QRectF &box, int penIndex) {
        const qreal r = penReach(record, penIndex, devicePixel);
        return std::optional<QRectF>(box.normalized().adjusted(-r, -r, r, r));
    };
    // Degrees counter-clockwise the text turns about its point; 0 level.
    const auto textAngle = [&](const PagePrimitive &p) {
        return p.Font >= 0 && size_t(p.Font) < record.fonts().size() ? record.fonts()[size_t(p.Font)].Angle : 0.0;
    };
    const auto textBox = [&](const PagePrimitive &p, double angle) -> std::optional<QRectF> {
        std::optional<QRectF> ink = textBounds.inkBox(styles.font(p.Font), p.Point, p.Text);
        if (!ink)
            return std::nullopt;
        if (angle != 0)
            ink = turnedAbout(p.Point, angle).mapRect(*ink);
        return ink->adjusted(-textMargin, -textMargin, textMargin, textMargin);
    };
    for (const PagePrimitive &p : record.primitives()) {
        switch (p.Kind) {
        case PrimitiveKind::Line:
            clip.prepare(reach(QRectF(p.Line.p1(), p.Line.p2()), p.Pen));
            usePen(p.Pen);
            painter.drawLine(p.Line);
            break;
        case PrimitiveKind::Rect:
            clip.prepare(reach(p.Rect, p.Pen));
            usePen(p.Pen);
            useBrush(p.Brush);
            painter.drawRect(p.Rect);
            break;
        case PrimitiveKind::Ellipse:
            clip.prepare(reach(p.Rect, p.Pen));
            usePen(p.Pen);
            useBrush(p.Brush);
            painter.drawEllipse(p.Rect);
            break;
        case PrimitiveKind::Polygon:
            if (!p.Polygons.isEmpty()) {
                clip.prepare(std::nullopt);
                usePen(p.Pen);
                useBrush(p.Brush);
                painter.drawPolygon(p.Polygons.first(), Qt::FillRule(p.FillRule));
            }
            break;
        case PrimitiveKind::Polyline:
            if (!p.Polygons.isEmpty()) {
                clip.prepare(std::nullopt);
                usePen(p.Pen);
                painter.drawPolyline(p.Polygons.first());
            }
            break;
        case PrimitiveKind::Path:
            clip.prepare(std::nullopt);
            usePen(p.Pen);
            useBrush(p.Brush);
            painter.drawPath(toPath(p.Polygons, p.FillRule));
            break;
        case PrimitiveKind::Text:
        case PrimitiveKind::TextInRect: {
            const double angle = textAngle(p);
            const std::optional<QRectF> box = textBox(p, angle);
            const bool clipped = p.Kind == PrimitiveKind::TextInRect && !(box && clip.inside(*box, &p));
            clip.prepare(clipped ? std::nullopt : box);
            usePen(p.Pen);
            useFont(p.Font);
            if (clipped || angle != 0)
                painter.save();
            if (clipped)
                painter.setClipRect(p.Rect, Qt::IntersectClip);
            if (angle != 0)
                painter.setTransform(turnedAbout(p.Point, angle), true);
            painter.drawText(p.Point, p.Text);
            if (clipped || angle != 0)
                painter.restore();
            break;
        }
        case PrimitiveKind::Image:
            if (p.Index >= 0 && size_t(p.Index) < record.images().size()) {
                clip.prepare(std::nullopt);
                painter.drawImage(p.Rect, record.images()[size_t(p.Index)]);
            }
            break;
        case PrimitiveKind::Clip:
            clip.set(&p);
            break;
        case PrimitiveKind::NoClip:
            clip.set(nullptr);
            break;
        case PrimitiveKind::Record:
            // A record nested in itself would never end; depth bounds it.
            if (depth < 16 && p.Index >= 0 && size_t(p.Index) < record.records().size()) {
                const PageRecord &nested = *record.records()[size_t(p.Index)];
                const QSize size = nested.header().PageSize;
                if (size.width() > 0 && size.height() > 0 && p.Rect.width() > 0 && p.Rect.height() > 0) {
                    clip.prepare(std::nullopt);
                    painter.save();
                    painter.translate(p.Rect.topLeft());
                    painter.scale(p.Rect.width() / size.width(), p.Rect.height() / size.height());
                    std::optional<QPainterPath> nestedClip;
                    if (painter.hasClipping())
                        nestedClip = painter.clipPath();
                    playPrimitives(nested, painter, nestedClip, depth + 1);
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

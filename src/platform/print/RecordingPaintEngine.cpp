/*
 * Turns the painter's calls into primitives of a page record. updateState keeps the pen, brush,
 * transform and clip; each draw method then calls start, which first writes a changed clip and
 * resolves the provenance, and appends the primitive it gets back with its geometry in device
 * pixels. Clips are primitives too, so their place in the record matters. Text arrives either
 * shaped through drawTextItem or directly through drawUnshapedText, and both end in recordText.
 */
#include "RecordingPaintEngine.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Length of a unit vector after the transform: how much widths and font
// sizes grow.
qreal lengthScale(const QTransform &t)
{
    // The determinant is the growth in area, so its root is a mean of both directions: a scale of
    // 2 by 8 gives 4.
    return std::sqrt(std::abs(t.determinant()));
}

// How long a vertical unit step becomes, whatever the turn; font sizes follow this and not the
// width.
qreal verticalScale(const QTransform &t)
{
    return std::hypot(t.m21(), t.m22());
}

// Where the transform turns a level baseline: degrees counter-clockwise on
// the page (y grows downwards), 0 for none. Rounding noise of a turn made
// and undone is dropped.
double baselineAngle(const QTransform &t)
{
    if (t.m12() == 0 && t.m11() >= 0)
        return 0;
    // Qt turns clockwise for positive angles, hence the minus: rotate(-90) gives m11 0 and m12 -1,
    // which comes out as 90. rotate(90) gives -90 and becomes 270 below.
    double degrees = std::atan2(-t.m12(), t.m11()) * 180 / std::numbers::pi;
    degrees = std::round(degrees * 1e6) / 1e6;
    if (degrees < 0)
        degrees += 360;
    return degrees >= 360 ? 0 : degrees;
}

QPolygonF rectPolygon(const QRectF &rect, const QTransform &t)
{
    return t.map(QPolygonF(rect));
}

// The rectangle a path is when it is one as QPainterPath::addRect makes it
// from a rectangle of positive size (a move to the top left corner, then
// four lines round it clockwise), found without building a second path.
std::optional<QRectF> pathAsRect(const QPainterPath &path)
{
    if (path.elementCount() != 5 || path.fillRule() != Qt::OddEvenFill)
        return std::nullopt;
    const QPainterPath::Element e[5] = {path.elementAt(0), path.elementAt(1), path.elementAt(2),
                                        path.elementAt(3), path.elementAt(4)};
    if (!e[0].isMoveTo() || !e[1].isLineTo() || !e[2].isLineTo() || !e[3].isLineTo() || !e[4].isLineTo())
        return std::nullopt;
    const bool round = e[0].y == e[1].y && e[1].x == e[2].x && e[2].y == e[3].y && e[3].x == e[0].x
                       && e[4].x == e[0].x && e[4].y == e[0].y;
    if (!round || e[1].x < e[0].x || e[2].y < e[1].y)
        return std::nullopt;
    return QRectF(QPointF(e[0].x, e[0].y), QPointF(e[2].x, e[2].y));
}

} // namespace

RecordingPaintEngine::RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

void RecordingPaintEngine::setProvenance(const RecordProvenance &provenance)
{
    m_provenanceValue = provenance;
    // The lookup waits for a primitive, so a provenance under which nothing is drawn adds no entry
    // to the record.
    m_provenance = -2; // resolved against the record at the next primitive
}

bool RecordingPaintEngine::begin(QPaintDevice *)
{
    m_pen = QPen();
    m_brush = QBrush();
    m_transform = QTransform();
    m_clipEnabled = false;
    m_clip = Clip();
    m_clipWritten = false;
    m_writtenClip = Clip();
    // Without a record QPainter::begin fails, so the draw methods can use m_record unchecked.
    return m_record != nullptr;
}

bool RecordingPaintEngine::end()
{
    // A later painter on the same device starts unclipped.
    if (m_record && m_clipWritten) {
        PagePrimitive p;
        p.Kind = PrimitiveKind::NoClip;
        m_record->append(std::move(p));
        m_clipWritten = false;
    }
    return true;
}

void RecordingPaintEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    // The transform comes first because a clip arriving in the same update is mapped through it.
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    if (flags & DirtyFont)
        m_font = state.font();
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
        const Qt::ClipOperation operation = state.clipOperation();
        Clip clip;
        if (operation == Qt::NoClip) {
            // A restore starts its replay of the saved clips here.
        } else if (flags & DirtyClipPath) {
            const QPainterPath &path = state.clipPath();
            const std::optional<QRectF> rect = pathAsRect(path);
            // A turned rectangle is no longer described by its mapped bounds, so it has to stay a
            // path. Moves, scales and mirrorings keep it a rectangle.
            clip.isRect = axisAligned() && rect;
            if (clip.isRect)
                clip.rect = m_transform.mapRect(*rect);
            else
                clip.path = m_transform.map(path);
        } else {
            const QRegion &region = state.clipRegion();
            // An empty region counts no rectangles and becomes an empty rectangle with clipping
            // on, which is not the same as no clip.
            clip.isRect = axisAligned() && region.rectCount() <= 1;
            if (clip.isRect) {
                clip.rect = m_transform.mapRect(QRectF(region.boundingRect()));
            } else {
                QPainterPath path;
                path.addRegion(region);
                clip.path = m_transform.map(path);
            }
        }
        setClip(clip, operation);
    }
    // Read last, so that an explicit switch on or off wins over the state setClip has just set.
    if (flags & DirtyClipEnabled)
        m_clipEnabled = state.isClipEnabled();
}

QPainterPath RecordingPaintEngine::Clip::asPath() const
{
    if (!isRect)
        return path;
    QPainterPath p;
    p.addRect(rect);
    return p;
}

void RecordingPaintEngine::setClip(const Clip &clip, Qt::ClipOperation operation)
{
    switch (operation) {
    case Qt::NoClip:
        m_clipEnabled = false;
        m_clip = Clip();
        break;
    case Qt::ReplaceClip:
        m_clipEnabled = true;
        m_clip = clip;
        break;
    case Qt::IntersectClip:
        // With no clip in force there is nothing to intersect with: the new clip is taken whole,
        // and a stale m_clip is ignored.
        if (!m_clipEnabled) {
            m_clip = clip;
        } else if (m_clip.isRect && clip.isRect) {
            // For example, 100 by 50 at (0, 0) and 100 by 100 at (40, 10) leave 60 by 40 at (40,
            // 10). Rectangles that do not meet leave an empty one, and clipping stays on.
            m_clip.rect = m_clip.rect.intersected(clip.rect);
        } else {
            Clip both;
            both.isRect = false;
            both.path = m_clip.asPath().intersected(clip.asPath());
            m_clip = both;
        }
        m_clipEnabled = true;
        break;
    }
}

// Brings the record's clip in line with the painter's just before a primitive is added. Clip
// changes with nothing drawn between them therefore leave no trace, and a clip equal to the last
// one written is not repeated.
void RecordingPaintEngine::emitClipIfChanged()
{
    if (!m_clipEnabled) {
        if (m_clipWritten) {
            PagePrimitive p;
            p.Kind = PrimitiveKind::NoClip;
            m_record->append(std::move(p));
            m_clipWritten = false;
        }
        return;
    }
    if (m_clipWritten && m_writtenClip == m_clip)
        return;
    PagePrimitive p;
    p.Kind = PrimitiveKind::Clip;
    if (m_clip.isRect) {
        p.Rect = m_clip.rect;
    } else {
        // Curves in the clip are flattened to polygons here, and the fill rule is needed to tell
        // holes from overlaps.
        p.FillRule = int(m_clip.path.fillRule());
        p.Polygons = m_clip.path.toSubpathPolygons();
    }
    m_record->append(std::move(p));
    m_clipWritten = true;
    m_writtenClip = m_clip;
}

// Prepares a primitive without appending it; the caller fills in the geometry and appends. Since
// this may itself append a clip, it must run before the caller's own append. Pen and Brush keep
// their defaults when they are not asked for or draw nothing.
PagePrimitive RecordingPaintEngine::start(PrimitiveKind kind, bool withPen, bool withBrush)
{
    emitClipIfChanged();
    if (m_provenance == -2)
        m_provenance = m_record->addProvenance(m_provenanceValue);
    PagePrimitive p;
    p.Kind = kind;
    p.Provenance = m_provenance;
    if (withPen && m_pen.style() != Qt::NoPen) {
        RecordPen pen;
        pen.Color = m_pen.color().rgba();
        // A cosmetic pen has its width in device pixels already. Others grow with the transform:
        // width 2 under a scale of 3 is recorded as 6.
        pen.Width = m_pen.isCosmetic() ? m_pen.widthF() : m_pen.widthF() * lengthScale(m_transform);
        pen.Style = int(m_pen.style());
        pen.Cap = int(m_pen.capStyle());
        pen.Join = int(m_pen.joinStyle());
        p.Pen = m_record->addPen(pen);
    }
    if (withBrush && m_brush.style() != Qt::NoBrush) {
        RecordBrush brush;
        brush.Color = m_brush.color().rgba();
        // Gradients and textures are kept as their colour.
        brush.Style = m_brush.style() <= Qt::DiagCrossPattern ? int(m_brush.style()) : int(Qt::SolidPattern);
        p.Brush = m_record->addBrush(brush);
    }
    return p;
}

void RecordingPaintEngine::drawRects(const QRectF *rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        if (axisAligned()) {
            PagePrimitive p = start(PrimitiveKind::Rect, true, true);
            p.Rect = m_transform.mapRect(rects[i]);
            m_record->append(std::move(p));
        } else {
            // A turned rectangle is stored by its mapped corners, as a Rect primitive can only
            // hold an upright one.
            PagePrimitive p = start(PrimitiveKind::Polygon, true, true);
            p.Polygons = {rectPolygon(rects[i], m_transform)};
            m_record->append(std::move(p));
        }
    }
}

void RecordingPaintEngine::drawLines(const QLineF *lines, int lineCount)
{
    for (int i = 0; i < lineCount; ++i) {
        PagePrimitive p = start(PrimitiveKind::Line, true, false);
        p.Line = m_transform.map(lines[i]);
        m_record->append(std::move(p));
    }
}

void RecordingPaintEngine::drawEllipse(const QRectF &rect)
{
    if (axisAligned()) {
        PagePrimitive p = start(PrimitiveKind::Ellipse, true, true);
        p.Rect = m_transform.mapRect(rect);
        m_record->append(std::move(p));
        return;
    }
    // The path stays in the painter's coordinates, because drawPath applies the transform; mapping
    // it here would apply it twice.
    QPainterPath path;
    path.addEllipse(rect);
    drawPath(path);
}

void RecordingPaintEngine::drawPath(const QPainterPath &path)
{
    PagePrimitive p = start(PrimitiveKind::Path, true, true);
    p.FillRule = int(path.fillRule());
    // The path is mapped before it is flattened, so a small circle scaled up gets segments fit for
    // its size on the page.
    p.Polygons = path.toSubpathPolygons(m_transform);
    m_record->append(std::move(p));
}

void RecordingPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    QPolygonF polygon;
    polygon.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i)
        polygon << m_transform.map(points[i]);
    const bool polyline = mode == PolylineMode;
    // A polyline is open and takes no brush; the other modes are filled, by winding or odd-even
    // rule.
    PagePrimitive p = start(polyline ? PrimitiveKind::Polyline : PrimitiveKind::Polygon, true, !polyline);
    p.FillRule = mode == WindingMode ? int(Qt::WindingFill) : int(Qt::OddEvenFill);
    p.Polygons = {polygon};
    m_record->append(std::move(p));
}

void RecordingPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    drawImage(r, pm.toImage(), sr);
}

void RecordingPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                                     Qt::ImageConversionFlags)
{
    if (image.isNull())
        return;
    // The source grows to whole pixels: from 0.5 to 9.5 it takes pixels 0 to 9. An empty source
    // stands for the whole image, and using the whole image avoids a pixel copy.
    const QRect source = sr.toAlignedRect();
    const QImage part = source == image.rect() || source.isEmpty() ? image : image.copy(source);
    PagePrimitive p = start(PrimitiveKind::Image, false, false);
    p.Rect = m_transform.mapRect(r);
    p.Index = m_record->addImage(part);
    m_record->append(std::move(p));
}

void RecordingPaintEngine::drawTextItem(const QPointF &point, const QTextItem &textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty())
        return;
    recordText(point, textItem.font(), text);
}

void RecordingPaintEngine::recordText(const QPointF &point, const QFont &font, const QString &text)
{
    // A text is drawn with the transform's scale and turn where it starts;
    // under a perspective they change across the page.
    QTransform local = m_transform;
    // The images of one step across and one step down from the start point make a plain transform
    // that holds near it. Its offset is left at 0, since only scale and turn are read from it; the
    // position is mapped through the full transform below.
    if (m_transform.type() == QTransform::TxProject) {
        const QPointF at = m_transform.map(point);
        const QPointF across = m_transform.map(point + QPointF(1, 0)) - at;
        const QPointF down = m_transform.map(point + QPointF(0, 1)) - at;
        local = QTransform(across.x(), across.y(), down.x(), down.y(), 0, 0);
    }
    // A font set in points reports a pixel size of -1. At 300 dpi, 12 points are 12 * 300 / 72 =
    // 50 pixels, and a vertical scale of 2 makes them 100.
    qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_dpiY / 72.0;
    pixels *= verticalScale(local);
    RecordFont recorded;
    recorded.Family = font.family();
    recorded.PixelSize = std::max(1, int(std::lround(pixels)));
    recorded.Weight = int(font.weight());
    recorded.Italic = font.italic();
    recorded.Kerning = font.kerning();
    const qreal across = std::hypot(local.m11(), local.m12());
    const qreal down = verticalScale(local);
    const int stretch = font.stretch() > 0 ? font.stretch() : 100;
    // The size already carries the vertical scale, so only the ratio of width to height goes into
    // the stretch: a scale of 3 across and 2 down turns 100 into 150. A transform that flattens
    // the height to 0 would divide by zero and is left out.
    if (down > 0)
        recorded.Stretch = std::clamp(int(std::lround(stretch * across / down)), 1, 4000);
    recorded.Angle = baselineAngle(local);
    PagePrimitive p = start(PrimitiveKind::Text, true, false);
    p.Font = m_record->addFont(recorded);
    p.Point = m_transform.map(point);
    p.Text = text;
    m_record->append(std::move(p));
}

namespace {

constexpr char16_t recordingEuroSign = 0x20AC;

// Latin-1 letters, digits, signs and spaces, and the euro sign: one script
// run, left to right, without control or invisible characters. Long texts
// are cut into several runs by Qt.
bool recordingOneRunText(const QString &text)
{
    if (text.isEmpty() || text.size() > 1024)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool printable = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && u != 0xAD);
        if (!printable && u != recordingEuroSign)
            return false;
    }
    return true;
}

} // namespace

// Keeps a table for one font, so a run of texts in the same font builds it once. The characters
// index the table directly: text must have passed recordingOneRunText, or an index could lie
// beyond the 257 bits. If the raw font is invalid the table stays clear, and a text with
// characters is refused.
bool RecordingPaintEngine::fontHasGlyphs(const QFont &font, const QString &text)
{
    if (!m_glyphsKnown || !(font == m_glyphsFont)) {
        // The font's first engine: the one Qt draws Latin and common
        // characters with before it looks for others.
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
        m_glyphs.reset();
        if (raw.isValid()) {
            for (uint u = 0x20; u <= 0xFF; ++u)
                m_glyphs[u] = raw.supportsCharacter(u);
            m_glyphs[256] = raw.supportsCharacter(uint(recordingEuroSign));
        }
        m_glyphsFont = font;
        m_glyphsKnown = true;
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!m_glyphs[u == recordingEuroSign ? 256 : u])
            return false;
    }
    return true;
}

// Each check comes before recordText, so a false return has added nothing and the caller can draw
// the text normally without doubling it.
bool RecordingPaintEngine::drawUnshapedText(const QPointF &baseline, const QString &text)
{
    if (!m_record || !state || !recordingOneRunText(text))
        return false;
    QPainter *painter = state->painter();
    if (!painter || painter->layoutDirection() == Qt::RightToLeft)
        return false;
    // The painter hands its pending font, pen, clip and transform over as
    // it does before a draw call, and keeps note of them for its restore.
    painter->save();
    painter->restore();
    // Read only after the save and restore above: until then the font, m_pen and m_transform may
    // still be those of an earlier draw call.
    const QFont font = state->font();
    if (font.underline() || font.overline() || font.strikeOut() || font.capitalization() != QFont::MixedCase
        || m_pen.style() == Qt::NoPen || !axisAligned() || !fontHasGlyphs(font, text))
        return false;
    recordText(baseline, font, text);
    return true;
}

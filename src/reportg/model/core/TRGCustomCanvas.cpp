/*
 * Forwards drawing calls to a wrapped canvas, except that with line compression on, lines and the
 * frames built from them become stored segments. LineTo cuts a segment to the clip box with the
 * helpers below and hands it to recordSegment; FlushLines merges what has gathered and draws it.
 * Text, fills, pictures and polygons go straight through, so lines recorded before them still end
 * up on top. The pen position is tracked here as well as in the wrapped canvas, because a recorded
 * segment needs its own start point.
 */
#include "TRGCustomCanvas.h"

#include "platform/graphics/TBrush.h"
#include "platform/graphics/TPen.h"

#include <cmath>
#include <optional>

namespace {

// Tests the four sides themselves: QRect's isNull would also match a box without size elsewhere,
// such as one at (5,5).
bool clipBoxIsAllZero(const QRect &r)
{
    return r.left() == 0 && r.top() == 0 && r.right() == 0 && r.bottom() == 0;
}

// Points on the sides count as inside, right and bottom included, so an end lying exactly on an
// edge is held.
bool clipBoxHolds(QPoint p, const QRect &r)
{
    return r.left() <= p.x() && p.x() <= r.right() && r.top() <= p.y() && p.y() <= r.bottom();
}

bool segmentWithin(long double v, long double a, long double b)
{
    // The segmentIntersection is computed in floating point: a hair outside a bound
    // is on it.
    constexpr long double slack = 1e-9L;
    // The bounds may come in either order, since segments run in any direction.
    return std::min(a, b) - slack <= v && v <= std::max(a, b) + slack;
}

// Where segment p0-p1 meets segment a-b, rounded half to even; none when
// they are parallel or the crossing lies outside either.
std::optional<QPoint> segmentIntersection(QPoint p0, QPoint p1, QPoint a, QPoint b)
{
    const long double dx = p1.x() - p0.x(), dy = p1.y() - p0.y();
    const long double ex = b.x() - a.x(), ey = b.y() - a.y();
    const long double cross = dx * ey - dy * ex;
    if (cross == 0)
        return std::nullopt;
    // The crossing's position along p0-p1, 0 at p0 and 1 at p1. From (0,5) to (20,5) against the
    // edge (10,0)-(10,10), cross is 200 and t is 100/200, which gives (10,5).
    const long double t = ((a.x() - p0.x()) * ey - (a.y() - p0.y()) * ex) / cross;
    const long double x = p0.x() + t * dx;
    const long double y = p0.y() + t * dy;
    // The formula treats both segments as endless lines, so the point must lie within the extent
    // of each.
    if (!segmentWithin(x, p0.x(), p1.x()) || !segmentWithin(y, p0.y(), p1.y()) || !segmentWithin(x, a.x(), b.x())
        || !segmentWithin(y, a.y(), b.y()))
        return std::nullopt;
    return QPoint(int(std::llrint(x)), int(std::llrint(y)));
}

} // namespace

TRGCustomCanvas::TRGCustomCanvas(DrawingCanvas *canvas, bool ownsCanvas) : m_canvas(canvas), m_ownsCanvas(ownsCanvas)
{
}

TRGCustomCanvas::~TRGCustomCanvas()
{
    // Segments still recorded at this point are lost undrawn; FlushLines must have run before.
    if (m_ownsCanvas)
        delete m_canvas;
}

void TRGCustomCanvas::SetScaleFactor(double value)
{
    m_scaleFactor = value;
    // A factor of 2.6 gives 3. Infinity and NaN are kept out because converting them to int is
    // undefined.
    m_tolerance = value > 0 && std::isfinite(value) ? int(std::trunc(value)) + 1 : 0;
}

TPen *TRGCustomCanvas::Pen()
{
    return m_canvas->Pen();
}

TBrush *TRGCustomCanvas::Brush()
{
    return m_canvas->Brush();
}

TFont *TRGCustomCanvas::Font()
{
    return m_canvas->Font();
}

int TRGCustomCanvas::pixelsPerInchX() const
{
    return m_canvas->pixelsPerInchX();
}

int TRGCustomCanvas::pixelsPerInchY() const
{
    return m_canvas->pixelsPerInchY();
}

bool TRGCustomCanvas::isFontScalable() const
{
    return m_canvas->isFontScalable();
}

void TRGCustomCanvas::DoMoveTo(int x, int y)
{
    m_canvas->MoveTo(x, y);
}

void TRGCustomCanvas::MoveTo(int x, int y)
{
    m_penX = x;
    m_penY = y;
    DoMoveTo(x, y);
}

void TRGCustomCanvas::recordSegment(QPoint a, QPoint b)
{
    // Vertical segments run downwards, horizontal ones rightwards.
    if ((a.x() == b.x() && b.y() < a.y()) || (a.y() == b.y() && b.x() < a.x()))
        std::swap(a, b);
    RGCanvas::TRGLine &line = m_lines.Add();
    line.X1 = a.x();
    line.Y1 = a.y();
    line.X2 = b.x();
    line.Y2 = b.y();
    // The pen is copied now because the wrapped canvas's pen may have changed by the time
    // FlushLines draws.
    line.Pen.Assign(*m_canvas->Pen());
}

void TRGCustomCanvas::LineTo(int x, int y)
{
    if (!m_compressLines) {
        m_canvas->LineTo(x, y);
        m_penX = x;
        m_penY = y;
        return;
    }
    const QPoint p0(m_penX, m_penY);
    const QPoint p1(x, y);
    // The qualified call bypasses virtual dispatch: a subclass's own ClipBox has no say in the
    // cutting, while the override box does.
    const QRect r = TRGCustomCanvas::ClipBox();
    // An all-zero box is ambiguous. Without a clip region it means no limit and the whole segment
    // is kept; with one, nothing is visible and nothing is recorded.
    if (clipBoxIsAllZero(r)) {
        if (!TRGCustomCanvas::HasClipRegion())
            recordSegment(p0, p1);
    } else {
        const QPoint corners[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        QPoint found[2];
        int count = 0;
        // An edge parallel to the segment yields no point, so a line running along one side is cut
        // by the two sides perpendicular to it.
        for (int edge = 0; edge < 4 && count < 2; ++edge) {
            if (auto i = segmentIntersection(p0, p1, corners[edge], corners[(edge + 1) % 4]))
                found[count++] = *i;
        }
        const bool p0Inside = clipBoxHolds(p0, r);
        const bool p1Inside = clipBoxHolds(p1, r);
        // With no crossing both ends are on the same side of the border, so p0 alone decides
        // between all and nothing.
        if (count == 0) {
            // With one crossing, the part from it to the inner end is kept: in a box from (0,0) to
            // (100,50), the line (-10,20)-(30,20) meets the left side at (0,20) and is recorded as
            // (0,20)-(30,20).
            if (p0Inside)
                recordSegment(p0, p1);
        } else if (count == 1 || found[0] == found[1]) {
            // A corner met by two edges is one point.
            const QPoint i1 = found[0];
            if (p0Inside) {
                if (i1 != p0)
                    recordSegment(p0, i1);
                else if (p1Inside)
                    recordSegment(p0, p1);
            } else if (p1Inside) {
                if (i1 != p1)
                    recordSegment(i1, p1);
            }
            // Both ends outside, the segment only touching the box: nothing
            // to draw.
        } else {
            recordSegment(found[0], found[1]);
        }
    }
    // Runs even when nothing was recorded, so that the next LineTo starts from the right point.
    MoveTo(x, y);
}

void TRGCustomCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    // A recorded line carries a pen but no fill, so a rectangle with any other brush must be drawn
    // at once.
    if (m_compressLines && m_canvas->Brush()->Style() == bsClear) {
        MoveTo(x1, y1);
        LineTo(x1, y2);
        LineTo(x2, y2);
        LineTo(x2, y1);
        LineTo(x1, y1);
        return;
    }
    // A scale factor of 1.4 rounds to 1 and gives square corners; 2.6 gives corners of 3 pixels.
    const int corner = int(std::lround(1.0 * m_scaleFactor));
    // A corner of one pixel is a square one.
    if (corner <= 1)
        m_canvas->Rectangle(x1, y1, x2, y2);
    else
        RoundRect(x1, y1, x2, y2, corner, corner);
}

void TRGCustomCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    // The right and bottom edges of the platform's rounded rectangle lie
    // one past the last pixel.
    const int right = x2 + 1;
    const int bottom = y2 + 1;
    const QRect r = TRGCustomCanvas::ClipBox();
    const bool hasBox = !clipBoxIsAllZero(r) && r.right() > r.left() && r.bottom() > r.top();
    // With y1 -100, y2 1200, corners of 10 and a box from 0 to 1000, the straight sides run from
    // -90 to 1190. They cover the box, and LineTo cuts them to it.
    if (m_compressLines && hasBox && y1 + cornerHeight <= r.top() && bottom - cornerHeight - 1 >= r.bottom()
        && m_canvas->Brush()->Style() == bsClear) {
        MoveTo(x1, y1 + cornerHeight);
        LineTo(x1, bottom - cornerHeight - 1);
        MoveTo(right - 1, y1 + cornerHeight);
        LineTo(right - 1, bottom - cornerHeight - 1);
        return;
    }
    // Corners are capped at the frame's size in pixels: from x1 10 to x2 14 a corner width of 8
    // becomes 5.
    m_canvas->RoundRect(x1, y1, x2, y2, std::min(cornerWidth, right - x1), std::min(cornerHeight, bottom - y1));
}

void TRGCustomCanvas::Polygon(const QList<QPoint> &points)
{
    m_canvas->Polygon(points);
}

void TRGCustomCanvas::Polyline(const QList<QPoint> &points)
{
    m_canvas->Polyline(points);
}

void TRGCustomCanvas::StretchDraw(const QRect &rect, const TGraphic *graphic)
{
    m_canvas->StretchDraw(rect, graphic);
}

void TRGCustomCanvas::TextOut(int x, int y, const QString &text)
{
    m_canvas->TextOut(x, y, text);
}

void TRGCustomCanvas::TextRect(const QRect &rect, int x, int y, const QString &text)
{
    m_canvas->TextRect(rect, x, y, text);
}

void TRGCustomCanvas::RotatedTextRect(const QRect &rect, int x, int y, const QString &text, int escapement)
{
    m_canvas->RotatedTextRect(rect, x, y, text, escapement);
}

void TRGCustomCanvas::FillRect(const QRect &rect)
{
    m_canvas->FillRect(rect);
}

void TRGCustomCanvas::SetPixel(int x, int y, TColor color)
{
    m_canvas->SetPixel(x, y, color);
}

QPainter *TRGCustomCanvas::painter() const
{
    return m_canvas->painter();
}

int TRGCustomCanvas::TextWidth(const QString &text)
{
    return m_canvas->TextWidth(text);
}

int TRGCustomCanvas::TextHeight(const QString &text)
{
    return m_canvas->TextHeight(text);
}

void TRGCustomCanvas::SetBrushOrigin(int x, int y)
{
    m_canvas->SetBrushOrigin(x, y);
}

QRect TRGCustomCanvas::ClipBox() const
{
    return m_clipBoxOverride ? *m_clipBoxOverride : m_canvas->ClipBox();
}

bool TRGCustomCanvas::HasClipRegion() const
{
    return m_clipBoxOverride || m_canvas->HasClipRegion();
}

void TRGCustomCanvas::FlushLines()
{
    if (m_compressLines) {
        // Merging yields a separate list, drawn on the wrapped canvas directly; this class's own
        // LineTo would only record the lines again.
        const TRGLines merged = m_lines.Compress(m_tolerance);
        TPen *pen = m_canvas->Pen();
        for (const RGCanvas::TRGLine &line : merged.items()) {
            // The wrapped pen is overwritten for each line and keeps the last line's settings
            // afterwards.
            line.Pen.AssignTo(*pen);
            m_canvas->MoveTo(line.X1, line.Y1);
            m_canvas->LineTo(line.X2, line.Y2);
        }
    }
    m_lines.Clear();
}

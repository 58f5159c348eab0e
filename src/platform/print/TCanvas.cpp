/*
 * Carries out drawing calls given in whole device pixels through a QPainter, keeping its own pen,
 * brush, font and pen position and handing them to the painter just before they are used. Text is
 * measured and shaped at the vertical resolution and widened when the horizontal one differs.
 * Without a painter the drawing methods draw nothing, while measuring text and moving the pen
 * position still work. The painter is not owned and has to outlive its use here.
 */
#include "TCanvas.h"

#include "FontFactory.h"
#include "QtPenBrushStyles.h"
#include "QtTextMeasurer.h"
#include "RecordingPaintEngine.h"
#include "platform/graphics/TImageGraphic.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintDevice>

#include <cmath>

namespace {

// System colours have no value without a palette: text and lines fall back
// to black, fills to white.
QColor colorOr(TColor color, const QColor &fallback)
{
    const QColor c = ColorToQColor(color);
    return c.isValid() ? c : fallback;
}

} // namespace

TCanvas::TCanvas(QPainter *painter, int dpiX, int dpiY)
    : m_painter(painter), m_dpiX(dpiX > 0 ? dpiX : 96), m_dpiY(dpiY > 0 ? dpiY : 96)
{
    // The font keeps its size in points on the device.
    const int size = m_font.Size();
    m_font.SetPixelsPerInch(m_dpiY);
    m_font.SetSize(size);
    m_measurer = QtTextMeasurer::forResolution(m_dpiY);
}

TCanvas::~TCanvas() = default;

bool TCanvas::isFontScalable() const
{
    return m_measurer->isScalable(m_font);
}

void TCanvas::applyPen()
{
    // Qt takes width 0 as a cosmetic pen that ignores scaling, so at least 1 is set.
    const int width = std::max(1, m_pen.Width());
    QPen pen(colorOr(m_pen.Color(), Qt::black));
    pen.setStyle(QtPenStyle(m_pen.Style(), width));
    pen.setWidth(width);
    if (width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    m_painter->setPen(pen);
}

void TCanvas::applyBrush()
{
    const Qt::BrushStyle style = QtBrushStyle(m_brush.Style());
    m_painter->setBrush(style == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(colorOr(m_brush.Color(), Qt::white), style));
    m_painter->setBrushOrigin(m_brushOrigin);
}

void TCanvas::MoveTo(int x, int y)
{
    m_penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = m_penPos;
    // The position moves even when nothing is drawn, so the next LineTo starts from the right
    // place.
    m_penPos = QPoint(x, y);
    if (!m_painter || from == m_penPos)
        return;
    applyPen();
    // Half a pixel leads from a pixel's corner to its centre, where Qt lays the middle of a line.
    const QPointF a(from.x() + 0.5, from.y() + 0.5);
    const QPointF b(x + 0.5, y + 0.5);
    if (m_pen.Width() > 1) {
        m_painter->drawLine(a, b);
        return;
    }
    // The last pixel is not drawn: a flat-capped line from the first
    // pixel's edge to the last pixel's edge.
    const QPointF d = b - a;
    const qreal length = std::hypot(d.x(), d.y());
    // From (10, 5) to (20, 5) the centres are 10.5 and 20.5 and half is 0.5, so the line runs from
    // 10 to 20 and covers pixels 10 to 19. The length is not 0 here, as equal points have returned
    // above.
    const QPointF half = d / length * 0.5;
    m_painter->drawLine(a - half, b - half);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_painter)
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    applyBrush();
    if (m_pen.Style() == psClear) {
        // Without a pen the platform fills one pixel less each way.
        m_painter->setPen(Qt::NoPen);
        // From 0 to 10 this fills pixels 0 to 9; with a pen the frame below also covers pixel 10.
        m_painter->drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
        return;
    }
    applyPen();
    const int width = std::max(1, m_pen.Width());
    QRectF r(x1 + 0.5, y1 + 0.5, x2 - x1, y2 - y1);
    if (m_pen.Style() == psInsideFrame && width > 1) {
        // Moves a thick frame inwards until its outer edge is that of a one-pixel pen: width 5
        // gives an inset of 2, and 0.5 + 2 - 2.5 is again 0.
        const qreal inset = (width - 1) / 2.0;
        r.adjust(inset, inset, -inset, -inset);
    }
    m_painter->drawRect(r);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    if (!m_painter)
        return;
    // A corner can be no larger than the box, counted with both edge pixels: from 0 to 10 that is
    // 11.
    const int cw = std::clamp(cornerWidth, 0, std::abs(x2 - x1) + 1);
    const int ch = std::clamp(cornerHeight, 0, std::abs(y2 - y1) + 1);
    if (cw <= 1 || ch <= 1) {
        Rectangle(x1, y1, x2, y2);
        return;
    }
    applyBrush();
    applyPen(); // a clear pen gives Qt::NoPen
    const QRectF r = QRectF(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5)).normalized();
    // The corner sizes are full diameters of the corner ellipse, while Qt wants radii.
    m_painter->drawRoundedRect(r, cw / 2.0, ch / 2.0);
}

void TCanvas::Polygon(const QList<QPoint> &points)
{
    if (!m_painter || points.isEmpty())
        return;
    applyBrush();
    applyPen(); // a clear pen gives Qt::NoPen
    QPolygonF polygon;
    for (const QPoint &p : points)
        polygon << QPointF(p.x() + 0.5, p.y() + 0.5);
    m_painter->drawPolygon(polygon, Qt::OddEvenFill);
}

void TCanvas::Polyline(const QList<QPoint> &points)
{
    if (points.size() < 2)
        return;
    // As the platform does: the pen position is not used and not changed.
    const QPoint saved = m_penPos;
    // With a one-pixel pen each segment leaves out its last pixel and the next one starts on it,
    // so only the end point of the whole line stays undrawn.
    MoveTo(points.first().x(), points.first().y());
    for (qsizetype i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
    m_penPos = saved;
}

void TCanvas::StretchDraw(const QRect &rect, const TGraphic *graphic)
{
    // The cast gives null for a null graphic and for other kinds of graphic, which are then not
    // drawn.
    const auto *image = dynamic_cast<const TImageGraphic *>(graphic);
    if (!m_painter || !image || image->Empty() || rect.isEmpty())
        return;
    m_painter->drawImage(rect, image->Image());
}

void TCanvas::Draw(int x, int y, const TGraphic *graphic)
{
    if (!graphic || graphic->Empty())
        return;
    // Graphic sizes count as 96 dpi pixels: 50 wide at 300 dpi becomes 156.25, rounded to 156.
    const int w = int(std::lround(graphic->Width() * double(m_dpiX) / 96.0));
    const int h = int(std::lround(graphic->Height() * double(m_dpiY) / 96.0));
    StretchDraw(QRect(x, y, w, h), graphic);
}

void TCanvas::fillTextBackground(const QRect &rect)
{
    if (m_brush.Style() == bsClear || rect.isEmpty())
        return;
    // Only the brush's colour is used, so a hatched brush gives a plain background here, unlike in
    // FillRect.
    m_painter->fillRect(rect, colorOr(m_brush.Color(), Qt::white));
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    // One measured width serves both the background and the new pen position, so text written next
    // starts where this background ends.
    const int width = TextWidth(text);
    drawTextLine(x, y, width, text);
    MoveTo(x + width, y);
}

void TCanvas::drawTextLine(int x, int y, int width, const QString &text)
{
    if (!m_painter || text.isEmpty())
        return;
    const QFont font = FontFactory::create(m_font, m_dpiY);
    const QFontMetrics metrics(font);
    fillTextBackground(QRect(x, y, width, metrics.height()));
    m_painter->setFont(font);
    m_painter->setPen(colorOr(m_font.Color(), Qt::black));
    if (m_dpiX == m_dpiY) {
        // A page being recorded keeps the text, not its glyphs.
        auto *recording = dynamic_cast<RecordingPaintEngine *>(m_painter->paintEngine());
        // The given y is the top of the line, while QPainter places text by its baseline.
        const QPoint baseline(x, y + metrics.ascent());
        if (!recording || !recording->drawUnshapedText(baseline, text))
            m_painter->drawText(baseline, text);
    } else {
        // Glyphs are shaped at the vertical resolution and stretched across.
        m_painter->save();
        // Moving before scaling keeps the origin in device pixels; at 200 by 100 dpi only the
        // glyphs and their advances are doubled across.
        m_painter->translate(x, y + metrics.ascent());
        m_painter->scale(double(m_dpiX) / m_dpiY, 1.0);
        m_painter->drawText(QPoint(0, 0), text);
        m_painter->restore();
    }
}

void TCanvas::TextRect(const QRect &rect, int x, int y, const QString &text)
{
    if (!m_painter)
        return;
    // The save and restore confine the clip, and the font and pen set for the text, to this call.
    m_painter->save();
    m_painter->setClipRect(rect, Qt::IntersectClip);
    fillTextBackground(rect);
    const TBrushStyle style = m_brush.Style();
    // The rectangle is already filled: the text itself goes on clear, and
    // the pen stays where it was, so the text's width is not needed.
    m_brush.SetStyle(bsClear);
    drawTextLine(x, y, 0, text);
    m_brush.SetStyle(style);
    m_painter->restore();
}

void TCanvas::RotatedTextRect(const QRect &rect, int x, int y, const QString &text, int escapement)
{
    if (!m_painter)
        return;
    // Angles are in tenths of a degree, so 3600 is a full turn and such text is drawn upright.
    if (escapement % 3600 == 0) {
        TextRect(rect, x, y, text);
        return;
    }
    m_painter->save();
    m_painter->setClipRect(rect, Qt::IntersectClip);
    // Counter-clockwise on the page, about the text's origin.
    m_painter->translate(x, y);
    m_painter->rotate(-escapement / 10.0);
    // TextOut moves the pen position in the turned coordinates, where it means nothing to later
    // calls, so the old one is put back.
    const QPoint pen = m_penPos;
    TextOut(0, 0, text);
    m_penPos = pen;
    m_painter->restore();
}

void TCanvas::FillRect(const QRect &rect)
{
    if (!m_painter || m_brush.Style() == bsClear || rect.isEmpty())
        return;
    m_painter->fillRect(rect, QBrush(colorOr(m_brush.Color(), Qt::white), QtBrushStyle(m_brush.Style())));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (m_painter)
        m_painter->fillRect(QRect(x, y, 1, 1), colorOr(color, Qt::black));
}

int TCanvas::TextWidth(const QString &text)
{
    const int width = m_measurer->textWidth(m_font, text);
    // The same ratio as the stretch in drawTextLine, so measured and drawn widths agree: 100 at
    // 200 by 100 dpi gives 200.
    return m_dpiX == m_dpiY ? width : int(std::lround(double(width) * m_dpiX / m_dpiY));
}

int TCanvas::TextHeight(const QString &text)
{
    return m_measurer->textHeight(m_font, text);
}

void TCanvas::SetBrushOrigin(int x, int y)
{
    m_brushOrigin = QPoint(x, y);
}

// The result is to be read by its edges: a box at 10 with width 20 has right() 30, while width()
// on the result gives 21. Without an active painter all four edges are 0.
QRect TCanvas::ClipBox() const
{
    if (!m_painter || !m_painter->isActive())
        return QRect(QPoint(0, 0), QPoint(0, 0));
    QRect box;
    if (m_painter->hasClipping()) {
        box = m_painter->clipBoundingRect().toAlignedRect();
    } else {
        const QPaintDevice *device = m_painter->device();
        box = QRect(0, 0, device->width(), device->height());
    }
    // Right and bottom one past the last pixel, as the platform gives them.
    return QRect(box.topLeft(), QPoint(box.left() + box.width(), box.top() + box.height()));
}

bool TCanvas::HasClipRegion() const
{
    return m_painter && m_painter->isActive() && m_painter->hasClipping();
}

void TCanvas::SetClipRect(const QRect &rect)
{
    if (!m_painter)
        return;
    // An empty rectangle lifts the clip instead of hiding everything; any other replaces the
    // current clip and does not narrow it.
    if (rect.isEmpty())
        m_painter->setClipping(false);
    else
        m_painter->setClipRect(rect);
}

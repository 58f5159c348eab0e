/*
 * Turns drawing calls into lines of text, appended to m_operations in call order. Shapes, texts
 * and fills format their arguments and pass them to record, which adds the pen and brush; a pixel
 * is appended directly. MoveTo and SetBrushOrigin only store a position. Text sizes and resolution
 * come from the measurer, which may be null.
 */
#include "RecordingCanvas.h"

#include "TextMeasurer.h"

namespace {

// Points (1, 2) and (3, 4) give "1 2, 3 4"; an empty list gives an empty text.
QString pointsText(const QList<QPoint> &points)
{
    QStringList parts;
    for (const QPoint &p : points)
        parts << QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
    return parts.join(QStringLiteral(", "));
}

} // namespace

RecordingCanvas::RecordingCanvas(std::shared_ptr<const TextMeasurer> measurer) : m_measurer(std::move(measurer)) {}

RecordingCanvas::~RecordingCanvas() = default;

int RecordingCanvas::pixelsPerInchX() const
{
    // Without a measurer the resolution is 96, no font is scalable and text measures 0.
    return m_measurer ? m_measurer->pixelsPerInch() : 96;
}

int RecordingCanvas::pixelsPerInchY() const
{
    return pixelsPerInchX();
}

bool RecordingCanvas::isFontScalable() const
{
    return m_measurer && m_measurer->isScalable(m_font);
}

// Pen and brush are read at the call, so later changes do not alter lines already kept.
void RecordingCanvas::record(const QString &operation)
{
    m_operations << QStringLiteral("%1 pen=%2/%3/%4 brush=%5/%6")
                        .arg(operation)
                        .arg(m_pen.Color())
                        .arg(m_pen.Width())
                        .arg(int(m_pen.Style()))
                        .arg(m_brush.Color())
                        .arg(int(m_brush.Style()));
}

void RecordingCanvas::MoveTo(int x, int y)
{
    // The move leaves no line; it sets where the next LineTo starts.
    m_penPosition = QPoint(x, y);
}

void RecordingCanvas::LineTo(int x, int y)
{
    // Recorded before the pen position moves: MoveTo(1, 2) then LineTo(5, 6) gives "Line(1, 2, 5,
    // 6)".
    record(QStringLiteral("Line(%1, %2, %3, %4)").arg(m_penPosition.x()).arg(m_penPosition.y()).arg(x).arg(y));
    m_penPosition = QPoint(x, y);
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    record(QStringLiteral("Rectangle(%1, %2, %3, %4)").arg(x1).arg(y1).arg(x2).arg(y2));
}

void RecordingCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    record(QStringLiteral("RoundRect(%1, %2, %3, %4, %5, %6)")
               .arg(x1)
               .arg(y1)
               .arg(x2)
               .arg(y2)
               .arg(cornerWidth)
               .arg(cornerHeight));
}

void RecordingCanvas::Polygon(const QList<QPoint> &points)
{
    record(QStringLiteral("Polygon(%1)").arg(pointsText(points)));
}

void RecordingCanvas::Polyline(const QList<QPoint> &points)
{
    record(QStringLiteral("Polyline(%1)").arg(pointsText(points)));
}

void RecordingCanvas::StretchDraw(const QRect &rect, const TGraphic *)
{
    // Only the place is kept, not the graphic. QRect's right and bottom are inclusive: QRect(0, 0,
    // 10, 5) gives 0, 0, 9, 4.
    record(QStringLiteral("StretchDraw(%1, %2, %3, %4)")
               .arg(rect.left())
               .arg(rect.top())
               .arg(rect.right())
               .arg(rect.bottom()));
}

void RecordingCanvas::TextOut(int x, int y, const QString &text)
{
    record(QStringLiteral("TextOut(%1, %2, %3)").arg(x).arg(y).arg(text));
}

void RecordingCanvas::TextRect(const QRect &rect, int x, int y, const QString &text)
{
    record(QStringLiteral("TextRect(%1, %2, %3, %4, %5, %6, %7)")
               .arg(rect.left())
               .arg(rect.top())
               .arg(rect.right())
               .arg(rect.bottom())
               .arg(x)
               .arg(y)
               .arg(text));
}

// Overridden to keep the angle, which the base class drops when it calls TextRect.
void RecordingCanvas::RotatedTextRect(const QRect &rect, int x, int y, const QString &text, int escapement)
{
    record(QStringLiteral("RotatedTextRect(%1, %2, %3, %4, %5, %6, %7, %8)")
               .arg(rect.left())
               .arg(rect.top())
               .arg(rect.right())
               .arg(rect.bottom())
               .arg(x)
               .arg(y)
               .arg(escapement)
               .arg(text));
}

int RecordingCanvas::TextWidth(const QString &text)
{
    return m_measurer ? m_measurer->textWidth(m_font, text) : 0;
}

int RecordingCanvas::TextHeight(const QString &text)
{
    return m_measurer ? m_measurer->textHeight(m_font, text) : 0;
}

void RecordingCanvas::SetBrushOrigin(int x, int y)
{
    m_brushOrigin = QPoint(x, y);
}

// One line under its own name; the base version would record a Rectangle with a clear pen.
void RecordingCanvas::FillRect(const QRect &rect)
{
    record(QStringLiteral("FillRect(%1, %2, %3, %4)").arg(rect.left()).arg(rect.top()).arg(rect.right()).arg(rect.bottom()));
}

void RecordingCanvas::SetPixel(int x, int y, TColor color)
{
    // Does not go through record: the colour is an argument, so pen and brush are left out.
    m_operations << QStringLiteral("Pixel(%1, %2, %3)").arg(x).arg(y).arg(color);
}

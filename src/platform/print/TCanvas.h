#pragma once
// The platform's canvas over a QPainter, drawing as the platform's graphics
// device interface does: text placed by the top left of its character cell,
// its background filled with the brush colour unless the brush is clear,
// lines without their last pixel, pens centred on outlines (inside for
// psInsideFrame). Rectangles take the seam's end points: Rectangle(x1, y1,
// x2, y2) covers x1..x2 and y1..y2, the right and bottom edges included.
// The font's PixelsPerInch is the device's, so Size gives device pixels.
// Pen mix modes are not applied: every pen draws as pmCopy (page records and
// PDF have no raster operations).
// The canvas neither owns nor ends the painter.
#include "platform/graphics/DrawingCanvas.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPen.h"

#include <QRect>
#include <memory>

class QPainter;
class TextMeasurer;

class TCanvas : public DrawingCanvas
{
public:
    // dpiX and dpiY: the device's resolution (below 1: 96).
    TCanvas(QPainter *painter, int dpiX, int dpiY);
    ~TCanvas() override;

    QPainter *painter() const override { return m_painter; }

    TPen *Pen() override { return &m_pen; }
    TBrush *Brush() override { return &m_brush; }
    TFont *Font() override { return &m_font; }
    int pixelsPerInchX() const override { return m_dpiX; }
    int pixelsPerInchY() const override { return m_dpiY; }
    bool isFontScalable() const override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) override;
    void Polygon(const QList<QPoint> &points) override;
    void Polyline(const QList<QPoint> &points) override;
    void StretchDraw(const QRect &rect, const TGraphic *graphic) override;
    void TextOut(int x, int y, const QString &text) override;
    void TextRect(const QRect &rect, int x, int y, const QString &text) override;
    void RotatedTextRect(const QRect &rect, int x, int y, const QString &text, int escapement) override;
    int TextWidth(const QString &text) override;
    int TextHeight(const QString &text) override;
    void SetBrushOrigin(int x, int y) override;
    QRect ClipBox() const override;
    bool HasClipRegion() const override;
    // Every pixel of rect, with the brush; nothing with a clear brush.
    void FillRect(const QRect &rect) override;
    void SetPixel(int x, int y, TColor color) override;

    // The graphic at its own size (96 dpi pixels scaled to the device).
    void Draw(int x, int y, const TGraphic *graphic);
    // Inclusive rectangle; an empty one removes the clip.
    void SetClipRect(const QRect &rect);
    QPoint PenPos() const { return m_penPos; }

private:
    void applyPen();
    void applyBrush();
    void fillTextBackground(const QRect &rect);
    // The text at x, y on its background, width wide (nothing is filled
    // under a clear brush); the pen does not move.
    void drawTextLine(int x, int y, int width, const QString &text);

    QPainter *m_painter;
    int m_dpiX;
    int m_dpiY;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    QPoint m_penPos;
    QPoint m_brushOrigin;
    std::shared_ptr<const TextMeasurer> m_measurer;
};

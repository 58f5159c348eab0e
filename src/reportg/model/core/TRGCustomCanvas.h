#pragma once
// The canvas every Draw of a report control receives: a thin wrapper over
// a drawing canvas (a page record's, a printer's, a control's design
// canvas) that adds line compression. With CompressLines, segments are not
// drawn at once: each is clipped to the wrapped canvas's clip box and kept
// with its pen; FlushLines, at page end, merges collinear ones and draws the
// result. This removes doubled and broken borders where frames of adjacent
// controls meet. Rectangles include their right and bottom edges.
#include "TRGLines.h"
#include "platform/graphics/DrawingCanvas.h"

#include <optional>

class TRGCustomCanvas : public DrawingCanvas
{
public:
    // canvas may be null only for a canvas that is never drawn on.
    TRGCustomCanvas(DrawingCanvas *canvas, bool ownsCanvas);
    ~TRGCustomCanvas() override;
    TRGCustomCanvas(const TRGCustomCanvas &) = delete;
    TRGCustomCanvas &operator=(const TRGCustomCanvas &) = delete;

    DrawingCanvas *Canvas() const { return m_canvas; }
    bool OwnsCanvas() const { return m_ownsCanvas; }
    const TRGLines &Lines() const { return m_lines; }
    int PenX() const { return m_penX; }
    int PenY() const { return m_penY; }
    // Gap in device pixels that merging bridges: 0 before SetScaleFactor.
    int Tolerance() const { return m_tolerance; }
    // Device pixels per design pixel of the page (1.0 at creation).
    double ScaleFactor() const { return m_scaleFactor; }
    // Tolerance := Trunc(value) + 1. A scale factor that is not positive
    // leaves Tolerance 0 and square corners.
    void SetScaleFactor(double value);
    bool CompressLines() const { return m_compressLines; }
    void SetCompressLines(bool value) { m_compressLines = value; }
    // While set, ClipBox gives this box (right and bottom one past the end)
    // and HasClipRegion true, whatever the wrapped canvas's clip: the
    // layout cuts the lines it records to a band without narrowing the
    // painter for each one.
    void SetClipBoxOverride(const std::optional<QRect> &box) { m_clipBoxOverride = box; }

    TPen *Pen() override;
    TBrush *Brush() override;
    TFont *Font() override;
    int pixelsPerInchX() const override;
    int pixelsPerInchY() const override;
    bool isFontScalable() const override;

    void MoveTo(int x, int y) override;
    // With CompressLines, records the part of the segment inside the clip
    // box instead of drawing it.
    void LineTo(int x, int y) override;
    // With CompressLines and a clear brush, the four edges are recorded;
    // otherwise a rectangle with corners of one design pixel.
    void Rectangle(int x1, int y1, int x2, int y2) override;
    // With CompressLines, a clear brush and the corners above and below the
    // clip box (a frame continuing over pages), only the two sides are
    // recorded.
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
    void FillRect(const QRect &rect) override;
    void SetPixel(int x, int y, TColor color) override;
    QPainter *painter() const override;

    // Page end: with CompressLines the recorded lines are merged and drawn;
    // in every case they are then forgotten.
    void FlushLines();

protected:
    // Forgets the recorded segments without drawing them.
    void discardLines() { m_lines.Clear(); }
    // Moves the wrapped canvas's pen.
    virtual void DoMoveTo(int x, int y);

private:
    void recordSegment(QPoint a, QPoint b);

    DrawingCanvas *m_canvas;
    bool m_ownsCanvas;
    TRGLines m_lines;
    int m_penY = 0;
    int m_penX = 0;
    int m_tolerance = 0;
    double m_scaleFactor = 1.0;
    bool m_compressLines = false;
    std::optional<QRect> m_clipBoxOverride;
};

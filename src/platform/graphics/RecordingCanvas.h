#pragma once
// A canvas that draws nothing and keeps one line of text per drawing
// operation, with the pen and brush in force: "Rectangle(1, 2, 30, 40)
// pen=255/1/0 brush=1". Report controls use it as their own design-time
// canvas (headless, nothing is shown) and tests read what was drawn. Text is
// measured through the measurer it is given, at its resolution.
#include "DrawingCanvas.h"
#include "TBrush.h"
#include "TFont.h"
#include "TPen.h"

#include <QStringList>

#include <memory>

class TextMeasurer;

class RecordingCanvas : public DrawingCanvas
{
public:
    explicit RecordingCanvas(std::shared_ptr<const TextMeasurer> measurer);
    ~RecordingCanvas() override;

    TPen *Pen() override { return &m_pen; }
    TBrush *Brush() override { return &m_brush; }
    TFont *Font() override { return &m_font; }
    int pixelsPerInchX() const override;
    int pixelsPerInchY() const override;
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
    // "FillRect(l, t, r, b)" with the brush; "Pixel(x, y, color)".
    void FillRect(const QRect &rect) override;
    void SetPixel(int x, int y, TColor color) override;

    const QStringList &operations() const { return m_operations; }
    void clear() { m_operations.clear(); }
    QPoint penPosition() const { return m_penPosition; }
    QPoint brushOrigin() const { return m_brushOrigin; }

private:
    void record(const QString &operation);

    std::shared_ptr<const TextMeasurer> m_measurer;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    QPoint m_penPosition;
    QPoint m_brushOrigin;
    QStringList m_operations;
};

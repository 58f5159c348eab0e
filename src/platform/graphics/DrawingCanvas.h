#pragma once
// What report objects draw on: a page record, a design view, a recording for
// tests. Coordinates are device pixels; rectangles include their right and
// bottom edges, as the platform's canvas draws them. The pen, brush and font
// belong to the canvas: callers change them in place and put back what they
// changed.
#include "platform/rtl/Color.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class TBrush;
class TFont;
class TPen;
class TGraphic;
class QPainter;

class DrawingCanvas
{
public:
    virtual ~DrawingCanvas() = default;

    virtual TPen *Pen() = 0;
    virtual TBrush *Brush() = 0;
    virtual TFont *Font() = 0;

    // Resolution of the device drawn on.
    virtual int pixelsPerInchX() const = 0;
    virtual int pixelsPerInchY() const = 0;
    // True when the current font is scalable.
    virtual bool isFontScalable() const = 0;

    // A line from the pen position; the pen position follows.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Filled with the brush unless it is clear.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Corner ellipse cornerWidth x cornerHeight, limited to the rectangle.
    virtual void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) = 0;
    virtual void Polygon(const QList<QPoint> &points) = 0;
    virtual void Polyline(const QList<QPoint> &points) = 0;
    virtual void StretchDraw(const QRect &rect, const TGraphic *graphic) = 0;
    virtual void TextOut(int x, int y, const QString &text) = 0;
    // Clipped to rect.
    virtual void TextRect(const QRect &rect, int x, int y, const QString &text) = 0;
    // Text turned counter-clockwise by escapement tenths of a degree about
    // its origin (x, y), clipped to rect. A canvas that cannot turn text
    // draws it level.
    virtual void RotatedTextRect(const QRect &rect, int x, int y, const QString &text, int escapement)
    {
        (void)escapement;
        TextRect(rect, x, y, text);
    }
    virtual int TextWidth(const QString &text) = 0;
    virtual int TextHeight(const QString &text) = 0;
    // Where hatched brushes start, so patterns line up across controls.
    virtual void SetBrushOrigin(int x, int y) = 0;

    // The rectangle filled with the brush, without outline. The default draws
    // a Rectangle with a clear pen; canvases with a faster way override it.
    virtual void FillRect(const QRect &rect);
    // One pixel of the given colour. The default fills a one-pixel rectangle.
    virtual void SetPixel(int x, int y, TColor color);
    // The painter of a canvas that draws through Qt, for what only Qt draws
    // (rich text); nullptr for a canvas that does not (a recording).
    virtual QPainter *painter() const { return nullptr; }
    // The clip box as the platform gives it: Right and Bottom lie one past
    // the last visible pixel; all zero when the canvas has none.
    virtual QRect ClipBox() const { return QRect(QPoint(0, 0), QPoint(0, 0)); }
    // True when a clipping region is selected.
    virtual bool HasClipRegion() const { return false; }
};

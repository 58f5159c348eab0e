/*
 * Default fills built on Rectangle: pen and brush are changed in place, then put back.
 */
#include "DrawingCanvas.h"

#include "TBrush.h"
#include "TPen.h"

void DrawingCanvas::FillRect(const QRect &rect)
{
    TPen *pen = Pen();
    const TPenStyle style = pen->Style();
    pen->SetStyle(psClear);
    Rectangle(rect.left(), rect.top(), rect.right(), rect.bottom());
    pen->SetStyle(style);
}

void DrawingCanvas::SetPixel(int x, int y, TColor color)
{
    TBrush *brush = Brush();
    const TColor brushColor = brush->Color();
    const TBrushStyle brushStyle = brush->Style();
    brush->SetColor(color);
    brush->SetStyle(bsSolid);
    // QRect(5, 7, 1, 1) has right 5 and bottom 7, so Rectangle covers one pixel.
    FillRect(QRect(x, y, 1, 1));
    brush->SetColor(brushColor);
    brush->SetStyle(brushStyle);
}

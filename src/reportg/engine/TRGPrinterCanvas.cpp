/*
 * Sizes the font for the printer by reading the point size before the resolution changes and
 * setting it again after, so the size survives.
 */
#include "TRGPrinterCanvas.h"

#include "platform/graphics/TFont.h"
#include "platform/print/TCanvas.h"

TRGPrinterCanvas::TRGPrinterCanvas(QPainter *painter, int dpiX, int dpiY)
    : TRGCanvas(new TCanvas(painter, dpiX, dpiY), true), m_printerDpiY(dpiY > 0 ? dpiY : 96)
{
}

void TRGPrinterCanvas::UpdateFont()
{
    TFont *font = Font();
    if (font->PixelsPerInch() == m_printerDpiY)
        return;
    const int size = font->Size();
    font->SetPixelsPerInch(m_printerDpiY);
    font->SetSize(size);
}

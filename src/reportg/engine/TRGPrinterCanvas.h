#pragma once
// The report canvas of a print job: a report canvas over a platform canvas
// on the job's painter, at the printer's resolution. Text is sized for the
// printer: a font set at another resolution keeps its point size and takes
// the printer's (UpdateFont, run whenever the printer object hands the
// canvas out).
#include "reportg/model/controls/TRGCanvas.h"

class QPainter;

class TRGPrinterCanvas : public TRGCanvas
{
public:
    // painter: the job's, not owned; dpiY: the printer's vertical resolution.
    TRGPrinterCanvas(QPainter *painter, int dpiX, int dpiY);

    void UpdateFont();

private:
    int m_printerDpiY;
};

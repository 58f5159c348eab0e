#pragma once
// The page geometry of one generation, worked out once from the printer
// when it starts: the printer's resolution, its unprintable margins, the
// physical page and the printable page, in design pixels (96 per inch),
// and the scales from design pixels to the printer's pixels.
#include "platform/controls/TAlignment.h"

#include <optional>

struct PrinterInfo;

// A label sheet: the label size and gaps in design pixels, labels across
// and down.
struct TRGLabelSheet
{
    int Width = 0;
    int Height = 0;
    int HorizontalNumber = 0;
    int VerticalNumber = 0;
    int HorizontalGap = 0;
    int VerticalGap = 0;
};

struct TRGPageGeometry
{
    // The design resolution, pixels per inch.
    static constexpr int ScreenDpi = 96;

    int DeviceDpiX = 0;
    int DeviceDpiY = 0;
    // Unprintable left and top margins of the printer.
    int LeftWaste = 0;
    int TopWaste = 0;
    int TotalPageWidth = 0;
    int TotalPageHeight = 0;
    int PageWidth = 0;
    int PageHeight = 0;
    // Printer pixels per design pixel.
    double ScaleX = 1.0;
    double ScaleY = 1.0;

    // Design pixels to printer pixels, rounded half to even.
    int XToDevice(int x) const;
    int YToDevice(int y) const;
};

// The geometry for a printer, with the report's margins (-1: the printer's
// own) and, for a label report, its sheet. A printer that reports no
// resolution raises ERGPrinter "Imprimante sélectionnée incorrecte".
TRGPageGeometry rgComputePageGeometry(const PrinterInfo &printer, int marginLeft, int marginTop,
                                      const std::optional<TRGLabelSheet> &labels);

// Horizontal printer offset that right-aligns or centres what was drawn
// between minDrawnX and maxDrawnX (printer pixels) on a page pageWidth
// design pixels wide; 0 for left alignment.
int rgAlignmentOffset(const TRGPageGeometry &geometry, TAlignment alignment, int pageWidth, int minDrawnX, int maxDrawnX);

#pragma once
// Printers that exist only for tests, so that layout can be checked without
// a device: an A4 sheet (210 x 297 mm) at a given resolution, whose
// unprintable margins are 1/6 inch on each side (100 pixels at 600 dpi).
#include "PageSetup.h"
#include "PrinterInfo.h"

class VirtualPrinter
{
public:
    // A4 at dpiX x dpiY; raises EPrinter for a resolution below 1.
    static PrinterInfo a4(int dpiX, int dpiY);
    // A4 at 600 x 600 dpi: 4961 x 7016 pixels, offsets 100 x 100.
    static PrinterInfo a4At600();
    // A4 at 600 x 300 dpi: 4961 x 3508 pixels, offsets 100 x 50.
    static PrinterInfo a4At600x300();
    // The page setup such a printer starts with.
    static PageSetup defaultSetup(const PrinterInfo &info);
};

/*
 * Works out the page metrics of an A4 sheet, each axis from its own resolution, and a page setup
 * that carries the sheet's printer name.
 */
#include "VirtualPrinter.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace {

// An inch is 254 tenths of a millimetre; the result is rounded to the nearest pixel, so 2100 at
// 600 dpi is 4960.6 and gives 4961.
int mmToPixels(int tenthsOfMm, int dpi)
{
    return int(std::lround(tenthsOfMm * double(dpi) / 254.0));
}

} // namespace

PrinterInfo VirtualPrinter::a4(int dpiX, int dpiY)
{
    if (dpiX < 1 || dpiY < 1)
        throw EPrinter(QStringLiteral("Résolution d'imprimante incorrecte : %1 x %2").arg(dpiX).arg(dpiY));
    PrinterInfo info;
    info.Name = QStringLiteral("Imprimante de test %1x%2").arg(dpiX).arg(dpiY);
    info.DpiX = dpiX;
    info.DpiY = dpiY;
    info.PhysicalSize = QSize(mmToPixels(2100, dpiX), mmToPixels(2970, dpiY));
    // A sixth of an inch on every side.
    info.PrintableOffset = QPoint(int(std::lround(dpiX / 6.0)), int(std::lround(dpiY / 6.0)));
    // Both margins come off the already rounded size: 4961 - 2 * 100 leaves 4761 pixels across at
    // 600 dpi.
    info.PrintableSize = QSize(info.PhysicalSize.width() - 2 * info.PrintableOffset.x(),
                               info.PhysicalSize.height() - 2 * info.PrintableOffset.y());
    return info;
}

PrinterInfo VirtualPrinter::a4At600()
{
    return a4(600, 600);
}

PrinterInfo VirtualPrinter::a4At600x300()
{
    return a4(600, 300);
}

PageSetup VirtualPrinter::defaultSetup(const PrinterInfo &info)
{
    PageSetup setup;
    setup.PrinterName = info.Name;
    return setup;
}

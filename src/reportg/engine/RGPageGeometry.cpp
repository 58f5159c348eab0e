#include "RGPageGeometry.h"

#include "platform/print/PrinterInfo.h"
#include "platform/rtl/MulDiv.h"
#include "reportg/model/printer/RGPrinter.h"
#include "reportg/model/text/RGNumberFormat.h"

#include <cmath>

namespace {

constexpr int S = TRGPageGeometry::ScreenDpi;

// The printable length passed through centimetres rounded to two decimals,
// as the page setup dialogs show it; 0 when it is not positive.
int printableThroughCentimetres(int total, int startWaste, int endWaste)
{
    auto toCm = [](int pixels) { return rgRound(rgrkRoundOff, 2, (long double)pixels * 2.54L / S); };
    const long double cm = toCm(total) - toCm(startWaste) - toCm(endWaste);
    const long double pixels = std::nearbyint(cm * S / 2.54L);
    return pixels > 0 ? int(pixels) : 0;
}

} // namespace

int TRGPageGeometry::XToDevice(int x) const
{
    return int(std::nearbyint(x * ScaleX));
}

int TRGPageGeometry::YToDevice(int y) const
{
    return int(std::nearbyint(y * ScaleY));
}

TRGPageGeometry rgComputePageGeometry(const PrinterInfo &printer, int marginLeft, int marginTop,
                                      const std::optional<TRGLabelSheet> &labels)
{
    if (printer.DpiX <= 0 || printer.DpiY <= 0)
        throw ERGPrinter(QStringLiteral("Imprimante sélectionnée incorrecte"));

    TRGPageGeometry g;
    g.DeviceDpiX = printer.DpiX;
    g.DeviceDpiY = printer.DpiY;
    g.LeftWaste = MulDiv(printer.PrintableOffset.x(), S, g.DeviceDpiX);
    g.TopWaste = MulDiv(printer.PrintableOffset.y(), S, g.DeviceDpiY);

    if (labels) {
        const int left = marginLeft == -1 ? g.LeftWaste : marginLeft;
        const int top = marginTop == -1 ? g.TopWaste : marginTop;
        g.TotalPageWidth = labels->Width * labels->HorizontalNumber + left
                           + (labels->HorizontalNumber - 1) * labels->HorizontalGap;
        g.TotalPageHeight = labels->Height * labels->VerticalNumber + top
                            + (labels->VerticalNumber - 1) * labels->VerticalGap;
        g.PageWidth = g.TotalPageWidth;
        g.PageHeight = g.TotalPageHeight;
    } else {
        g.TotalPageWidth = MulDiv(printer.PhysicalSize.width(), S, g.DeviceDpiX);
        g.TotalPageHeight = MulDiv(printer.PhysicalSize.height(), S, g.DeviceDpiY);
        g.PageWidth = MulDiv(printer.PrintableSize.width(), S, g.DeviceDpiX);
        g.PageHeight = MulDiv(printer.PrintableSize.height(), S, g.DeviceDpiY);

        const int rightWaste = MulDiv(printer.PhysicalSize.width() - printer.PrintableOffset.x()
                                          - printer.PrintableSize.width(),
                                      S, g.DeviceDpiX);
        const int bottomWaste = MulDiv(printer.PhysicalSize.height() - printer.PrintableOffset.y()
                                           - printer.PrintableSize.height(),
                                       S, g.DeviceDpiY);
        const int width = printableThroughCentimetres(g.TotalPageWidth, g.LeftWaste, rightWaste);
        if (width > 0 && width != g.PageWidth)
            g.PageWidth = width;
        const int height = printableThroughCentimetres(g.TotalPageHeight, g.TopWaste, bottomWaste);
        if (height > 0 && height != g.PageHeight)
            g.PageHeight = height;
    }

    if (marginLeft >= 0)
        g.PageWidth += g.LeftWaste - marginLeft;
    if (marginTop >= 0)
        g.PageHeight += g.TopWaste - marginTop;

    g.ScaleX = double(g.DeviceDpiX) / S;
    g.ScaleY = double(g.DeviceDpiY) / S;
    return g;
}

int rgAlignmentOffset(const TRGPageGeometry &geometry, TAlignment alignment, int pageWidth, int minDrawnX, int maxDrawnX)
{
    switch (alignment) {
    case taRightJustify:
        return geometry.XToDevice(pageWidth) - maxDrawnX;
    case taCenter:
        return (geometry.XToDevice(pageWidth) + minDrawnX - maxDrawnX) / 2;
    default:
        return 0;
    }
}

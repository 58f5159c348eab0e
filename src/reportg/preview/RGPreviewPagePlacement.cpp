/*
 * Computes the place of a page in two steps: rgPreviewPageTarget works in design pixels from
 * margins, waste and alignment, and rgPreviewPageRect zooms that result into control pixels.
 */
#include "RGPreviewPagePlacement.h"

#include "reportg/engine/RGPageGeometry.h"

#include <QtMath>

namespace {

int designFromDevice(int value, int deviceDpi)
{
    // Without a usable resolution the value is taken as design pixels already, which also avoids a
    // division by zero.
    if (deviceDpi <= 0)
        return value;
    // The product is formed in 64 bits so that it cannot overflow an int; the division drops the
    // fraction.
    return int(qint64(value) * TRGPageGeometry::ScreenDpi / deviceDpi);
}

int zoomed(int value, int zoom)
{
    return qRound(double(value) * zoom / 100.0);
}

} // namespace

TRGPreviewPageTarget rgPreviewPageTarget(const TRGPreviewPagePlacement &p)
{
    TRGPreviewPageTarget result;
    result.MarginX = p.MarginLeft == -1 ? p.LeftWaste : p.MarginLeft;
    result.MarginY = p.MarginTop == -1 ? p.TopWaste : p.MarginTop;
    int width = p.PageWidth;
    // A margin of the report's own replaces the waste: 30 against a waste of 20 widens the page by
    // 10. At -1 the margin is the waste, so the width stays.
    if (p.MarginLeft >= 0)
        width += p.MarginLeft - p.LeftWaste;
    int height = p.PageHeight;
    if (p.MarginTop >= 0)
        height += p.MarginTop - p.TopWaste;
    const int left = designFromDevice(p.ContentLeft, p.DeviceDpiX);
    const int right = designFromDevice(p.ContentRight, p.DeviceDpiX);
    switch (p.Alignment) {
    case taRightJustify:
        // With a width of 800 and content ending at 700 the page moves right by 100.
        result.Target = QRect(width - right, 0, width, height);
        break;
    case taCenter:
        // Content from 0 to 500 on a width of 800 moves the page by 150.
        result.Target = QRect((left + width - right) / 2, 0, width, height);
        break;
    default:
        result.Target = QRect(0, 0, width, height);
        break;
    }
    return result;
}

QRect rgPreviewPageRect(const TRGPreviewPagePlacement &placement)
{
    const TRGPreviewPageTarget page = rgPreviewPageTarget(placement);
    const int left = page.MarginX + page.Target.left();
    const int top = page.MarginY + page.Target.top();
    // Margin and shift are added before the rounding: 15 + 15 at 50 percent gives 15, where
    // rounding each would give 16.
    return QRect(1 + zoomed(left, placement.Zoom), 1 + zoomed(top, placement.Zoom),
                 zoomed(page.Target.width(), placement.Zoom), zoomed(page.Target.height(), placement.Zoom));
}

/*
 * Draws a page record through a painter whose transform carries the frame, the zoom and the
 * margins. rgPaintPreviewPage fetches the print's current page, rgPreviewPlacement collects its
 * measures, rgPreviewPageTarget turns them into a position, and rgPaintPreviewRecord plays the
 * record there.
 */
#include "RGPreviewPainting.h"

#include "platform/print/PagePlayer.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/core/TRGReport.h"

#include <QPainter>

namespace {

// Saves the painter's state for a scope, so an exception leaves it as found.
class PainterStateGuard
{
public:
    explicit PainterStateGuard(QPainter &painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateGuard() { m_painter.restore(); }
    // A copy would call restore a second time for one save.
    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &m_painter;
};

} // namespace

TRGPreviewPagePlacement rgPreviewPlacement(const TRGPrint &print, const TRGPageInfo &page, int zoom)
{
    TRGPreviewPagePlacement placement;
    placement.Zoom = zoom;
    // Without a report the margins keep their default of -1, the printer's own.
    if (const TRGReport *report = print.Report()) {
        placement.MarginLeft = report->MarginLeft();
        placement.MarginTop = report->MarginTop();
    }
    placement.LeftWaste = print.Geometry().LeftWaste;
    placement.TopWaste = print.Geometry().TopWaste;
    placement.PageWidth = print.PageWidth();
    placement.PageHeight = print.PageHeight();
    placement.ContentLeft = page.ContentLeft;
    placement.ContentRight = page.ContentRight;
    placement.DeviceDpiX = print.Geometry().DeviceDpiX;
    placement.Alignment = page.Alignment;
    return placement;
}

bool rgPaintPreviewPage(QPainter &painter, const TRGPrint &print, int zoom)
{
    TRGPageInfo *page = print.GetCurrentPageInfo();
    // Tested before the painter is touched and before GetMetafile is called.
    if (!page || !page->HasMetafile() || zoom <= 0)
        return false;
    rgPaintPreviewRecord(painter, page->GetMetafile(), rgPreviewPageTarget(rgPreviewPlacement(print, *page, zoom)),
                         zoom);
    return true;
}

void rgPaintPreviewRecord(QPainter &painter, const PageRecord &record, const TRGPreviewPageTarget &target, int zoom)
{
    // Repeated here because this function can also be called directly; a scale of zero would leave
    // a transform that cannot be inverted.
    if (zoom <= 0)
        return;
    PainterStateGuard guard(painter);
    // Design pixels from here on: one unit is zoom / 100 control pixel,
    // inside the page control's one-pixel frame.
    painter.translate(1, 1);
    // The frame's shift comes before the scale and stays one pixel at each zoom; the margins come
    // after it and are zoomed. At 50 percent a margin of 40 starts the page at 1 + 20 = 21.
    painter.scale(zoom / 100.0, zoom / 100.0);
    painter.translate(target.MarginX, target.MarginY);
    // The two axes are scaled separately, each from the record's own resolution. Only the target's
    // corner is passed on, not its size.
    PagePlayer::play(record, painter, PagePlayer::scaleFor(record.header().DpiX, TRGPageGeometry::ScreenDpi),
                     PagePlayer::scaleFor(record.header().DpiY, TRGPageGeometry::ScreenDpi),
                     target.Target.topLeft());
}

#pragma once
// Draws a page record on a QPainter: a widget, a QPrinter, a QPdfWriter or
// a QImage. The record's pixels are scaled by scaleX and scaleY (they may
// differ) and placed at origin, in the painter's coordinates. A scale that
// is 0, negative or not finite draws nothing. The painter's state is put
// back afterwards, and its clip is kept: the record's clips only narrow it.
#include <QPointF>
#include <QRectF>

class PageRecord;
class QPainter;

class PagePlayer
{
public:
    static void play(const PageRecord &record, QPainter &painter, qreal scaleX, qreal scaleY,
                     const QPointF &origin = QPointF());
    // The whole sheet stretched into target.
    static void playInto(const PageRecord &record, QPainter &painter, const QRectF &target);
    // The scales for a device at dpiX x dpiY: its resolution over the
    // record's. 0 when either resolution is not positive (nothing drawn).
    static qreal scaleFor(int recordDpi, int deviceDpi);
};

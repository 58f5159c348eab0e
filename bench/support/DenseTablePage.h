#pragma once
// A dense table page drawn on a canvas: 60 rows x 8 columns, a framed cell
// and a text each, laid out for an A4 sheet at dpi (150 gives the base
// geometry; higher resolutions scale it).
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"

#include <QChar>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace bench {

inline void drawDenseTablePage(TCanvas &canvas, int dpi)
{
    const int k = dpi / 150;
    canvas.Font()->SetName(QStringLiteral("Arial"));
    canvas.Font()->SetSize(8);
    canvas.Brush()->SetStyle(bsClear);
    const int cellW = 140 * k, cellH = 26 * k, left = 60 * k, top = 80 * k;
    for (int row = 0; row < 60; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int x = left + col * cellW, y = top + row * cellH;
            canvas.Rectangle(x, y, x + cellW, y + cellH);
            canvas.TextRect(QRect(x + k, y + k, cellW - 2 * k, cellH - 2 * k), x + 4 * k, y + 5 * k,
                            QStringLiteral("%1,%2 €").arg(row * 97 + col * 13).arg(col * 7 % 100, 2, 10, QChar('0')));
        }
    }
}

// The same page recorded as a page record of that sheet.
inline std::unique_ptr<PageRecord> recordDenseTablePage(int dpi, const QSize &sheet)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = dpi;
    header.PageSize = sheet;
    RecordingPaintDevice device(header);
    QPainter painter(&device);
    TCanvas canvas(&painter, dpi, dpi);
    drawDenseTablePage(canvas, dpi);
    painter.end();
    return device.takeRecord();
}

} // namespace bench

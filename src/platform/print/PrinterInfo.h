#pragma once
// What the report side reads of an output device: its resolution, the
// physical page and the printable area inside it, all in device pixels.
#include <QRect>
#include <QSize>
#include <QString>

struct PrinterInfo
{
    QString Name;
    // Pixels per inch, across and down.
    int DpiX = 0;
    int DpiY = 0;
    // The whole sheet.
    QSize PhysicalSize;
    // The printable area's size and its offset from the sheet's corner (the
    // unprintable left and top margins).
    QSize PrintableSize;
    QPoint PrintableOffset;

    // The printable area in sheet pixels.
    QRect printableRect() const { return QRect(PrintableOffset, PrintableSize); }
    bool isValid() const { return DpiX > 0 && DpiY > 0 && !PhysicalSize.isEmpty(); }

    friend bool operator==(const PrinterInfo &, const PrinterInfo &) = default;
};

#pragma once
// What a page record knows of the page it was drawn for: the resolution of
// the reference printer, the sheet and its printable area in that printer's
// pixels, and the page setup in force.
#include "PageSetup.h"

#include <QRect>
#include <QSize>

struct PageRecordHeader
{
    int DpiX = 0;
    int DpiY = 0;
    // The whole sheet and the printable area inside it, device pixels.
    QSize PageSize;
    QRect PrintableRect;
    PageSetup Setup;

    friend bool operator==(const PageRecordHeader &, const PageRecordHeader &) = default;
};

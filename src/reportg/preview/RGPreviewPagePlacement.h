#pragma once
// Where the preview draws a page: the page's rectangle in the page
// control for a zoom, the report's margins and the page's alignment. A pure
// function, so that the geometry is tested without a window.
#include "platform/controls/TAlignment.h"

#include <QRect>

struct TRGPreviewPagePlacement
{
    // Percent.
    int Zoom = 100;
    // The report's margins, design pixels; -1: the printer's own.
    int MarginLeft = -1;
    int MarginTop = -1;
    // The print's geometry of the page, design pixels.
    int LeftWaste = 0;
    int TopWaste = 0;
    int PageWidth = 0;
    int PageHeight = 0;
    // What was drawn, in pixels of the page's printer (DeviceDpiX per inch).
    int ContentLeft = 0;
    int ContentRight = 0;
    int DeviceDpiX = 96;
    TAlignment Alignment = taLeftJustify;
};

// The page in design pixels, before the zoom: its left and top margin
// shift, then the target rectangle the record is drawn into, relative to
// that shift. A right-aligned page is moved so that its content's right
// edge reaches the page's right edge; a centred one halfway.
struct TRGPreviewPageTarget
{
    int MarginX = 0;
    int MarginY = 0;
    QRect Target;
};
TRGPreviewPageTarget rgPreviewPageTarget(const TRGPreviewPagePlacement &placement);

// The same in page-control pixels at the zoom: the page control keeps one
// pixel for its frame, so the page starts at (1, 1).
QRect rgPreviewPageRect(const TRGPreviewPagePlacement &placement);

#pragma once
// Paints the print's current page into the preview's page control: the
// page record is played in design pixels through the painter's transform,
// scaled by the preview's zoom.
#include "RGPreviewPagePlacement.h"

class PageRecord;
class QPainter;
class TRGPageInfo;
class TRGPrint;

// The placement of page as print shows it at zoom.
TRGPreviewPagePlacement rgPreviewPlacement(const TRGPrint &print, const TRGPageInfo &page, int zoom);

// Draws the current page of print at zoom on painter, whose origin is the
// page control's top-left corner, inside its one-pixel frame; nothing
// without a current page (false). The painter's state is put back, also on
// failure.
bool rgPaintPreviewPage(QPainter &painter, const TRGPrint &print, int zoom);
// The same for a record placed at target.
void rgPaintPreviewRecord(QPainter &painter, const PageRecord &record, const TRGPreviewPageTarget &target, int zoom);

#pragma once
// The page canvas of the layout engine: a report canvas over the canvas
// that draws into the page's record. The layout engine sets CompressLines
// from the report and the scale from the page, and flushes at page end.
#include "reportg/model/core/TRGCustomCanvas.h"

class TRGCanvas : public TRGCustomCanvas
{
public:
    using TRGCustomCanvas::TRGCustomCanvas;
};

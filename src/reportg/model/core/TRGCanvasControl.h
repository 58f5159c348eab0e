#pragma once
// The canvas a report control paints itself on for its design view: a
// report canvas over the control's own recording canvas.
#include "TRGCustomCanvas.h"

class TRGCanvasControl : public TRGCustomCanvas
{
public:
    using TRGCustomCanvas::TRGCustomCanvas;

    // Forgets what was drawn: the recorded segments and, over a recording
    // canvas, its operations.
    void clear();
};

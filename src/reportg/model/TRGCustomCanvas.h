#pragma once
// The canvas every Draw of a report control receives: the platform's
// drawing canvas (page records during generation, the recording canvas of a
// control's design view).
#include "platform/graphics/DrawingCanvas.h"

using TRGCustomCanvas = DrawingCanvas;

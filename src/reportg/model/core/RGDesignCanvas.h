#pragma once
// The canvas each report control owns for its design view: a recording
// canvas at the design resolution of 96 pixels per inch, measuring text
// through the design measurer. The application installs its Qt measurer at
// start-up; until then (and in tests) a fixed-advance one measures.
#include "platform/graphics/RecordingCanvas.h"
#include "platform/graphics/TextMeasurer.h"

#include <memory>

class TRGCanvasControl;

void rgSetDesignTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
std::shared_ptr<const TextMeasurer> rgDesignTextMeasurer();
std::unique_ptr<RecordingCanvas> rgCreateDesignCanvas();
// A report control's own canvas: a report canvas over a design canvas it
// owns.
std::unique_ptr<TRGCanvasControl> rgCreateControlCanvas();

/*
 * Holds one text measurer for the whole process and hands it to each design canvas as it is
 * created.
 */
#include "RGDesignCanvas.h"

#include "reportg/model/core/TRGCanvasControl.h"

#include "platform/graphics/FixedAdvanceMeasurer.h"

namespace {

std::shared_ptr<const TextMeasurer> &designMeasurer()
{
    static std::shared_ptr<const TextMeasurer> measurer = std::make_shared<FixedAdvanceMeasurer>();
    return measurer;
}

} // namespace

void rgSetDesignTextMeasurer(std::shared_ptr<const TextMeasurer> measurer)
{
    // A null measurer brings back the fixed-advance one, so canvases always receive a measurer.
    designMeasurer() = measurer ? std::move(measurer) : std::make_shared<FixedAdvanceMeasurer>();
}

std::shared_ptr<const TextMeasurer> rgDesignTextMeasurer()
{
    return designMeasurer();
}

std::unique_ptr<RecordingCanvas> rgCreateDesignCanvas()
{
    return std::make_unique<RecordingCanvas>(designMeasurer());
}

std::unique_ptr<TRGCanvasControl> rgCreateControlCanvas()
{
    // Ownership passes with release; the true argument makes the control canvas responsible for
    // deleting it.
    return std::make_unique<TRGCanvasControl>(rgCreateDesignCanvas().release(), true);
}

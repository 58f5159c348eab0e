/*
 * Empties the report canvas's own segments first, then the operations of the canvas beneath if it
 * records them.
 */
#include "TRGCanvasControl.h"

#include "platform/graphics/RecordingCanvas.h"

void TRGCanvasControl::clear()
{
    discardLines();
    if (auto *recording = dynamic_cast<RecordingCanvas *>(Canvas()))
        recording->clear();
}

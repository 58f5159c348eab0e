#pragma once
// Editors detached from their page wait here until the preview is idle or
// the layout engine changes page, so that an editor is never destroyed
// inside its own event handler. One destroyed meanwhile leaves the queue.
#include <memory>

class IRGAreaEditor;

// Appends control to the release queue; null is ignored.
void rgQueueReleasedControl(std::unique_ptr<IRGAreaEditor> control);
// Controls waiting, the destroyed ones not counted.
int rgReleasedControlCount();
// Frees the queued controls in the order they came.
void rgFreeReleasedControls();

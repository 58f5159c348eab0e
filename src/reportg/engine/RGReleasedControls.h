#pragma once
// Editors detached from their page wait here until the preview is idle or
// the layout engine changes page, so that an editor is never destroyed
// inside its own event handler. The queue holds them weakly: one destroyed
// meanwhile leaves it.
#include <QWidget>

// Appends control to the release queue; null is ignored.
void rgQueueReleasedControl(QWidget *control);
// Controls waiting, the destroyed ones not counted.
int rgReleasedControlCount();
// Frees the queued controls in the order they came, each after the free hook
// (RGEditorRelease.h).
void rgFreeReleasedControls();

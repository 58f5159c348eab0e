#pragma once
// Editors detached from their page wait here until the preview is idle or
// the layout engine changes page, so that an editor is never destroyed
// inside its own event handler. The queue holds them weakly: one destroyed
// meanwhile leaves it.
#include <QWidget>

#include <functional>

// Appends control to the release queue; null is ignored.
void rgQueueReleasedControl(QWidget *control);
// Controls waiting, the destroyed ones not counted.
int rgReleasedControlCount();
// Frees the queued controls in the order they came, each after the free hook
// (below).
void rgFreeReleasedControls();

// What editors of a kind the engine does not know need as they leave a
// generated page and before they are freed: the framework's grid drops its
// pop-up menu and data source, then its columns (table/gridprint registers
// that). Without a hook an editor is only detached and freed.
struct RGEditorReleaseHooks
{
    // Called on an editor as it is detached from its page.
    std::function<void(QWidget *)> detach;
    // Called on a queued editor just before it is freed.
    std::function<void(QWidget *)> free;
};

// Replaces the hooks; empty hooks remove them.
void rgSetEditorReleaseHooks(RGEditorReleaseHooks hooks);
const RGEditorReleaseHooks &rgEditorReleaseHooks();

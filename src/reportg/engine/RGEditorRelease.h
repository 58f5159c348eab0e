#pragma once
// What editors of a kind the engine does not know need as they leave a
// generated page and before they are freed: the framework's grid drops its
// pop-up menu and data source, then its columns (table/gridprint registers
// that). Without a hook an editor is only detached and freed.
#include <functional>

class QWidget;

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

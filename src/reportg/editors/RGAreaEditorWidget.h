#pragma once
// A widget as the editor of a generated page's field area
// (model/core/IRGAreaEditor.h). The widget is watched: destroyed by its
// parent, the editor is simply gone. Its text, when the engine checks it, is
// a line edit's, a plain or a rich text edit's; other widgets show none.
#include "reportg/model/core/IRGAreaEditor.h"

#include <functional>
#include <memory>

// The editor for widget; null for a null widget.
std::unique_ptr<IRGAreaEditor> rgAreaEditor(QWidget *widget);

// What editors of a kind the preview does not know need as they leave a
// generated page and before they are freed: the framework's grid drops its
// pop-up menu and data source, then its columns (table/gridprint registers
// that). Without a hook an editor is only detached and freed.
struct RGEditorReleaseHooks
{
    // Called on an editor as it is detached from its page.
    std::function<void(QWidget *)> detach;
    // Called on a detached editor just before it is freed.
    std::function<void(QWidget *)> free;
};

// Replaces the hooks; empty hooks remove them.
void rgSetEditorReleaseHooks(RGEditorReleaseHooks hooks);
const RGEditorReleaseHooks &rgEditorReleaseHooks();

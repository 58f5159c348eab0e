#pragma once
// The editor the preview puts over a field area of a generated page, as the
// engine asks it: the area holds it, checks the text typed in it, scales it
// with the zoom and releases it with its page. The widget behind it stays
// opaque to the engine, which compares it and hands it back to the preview;
// editors/RGAreaEditorWidget.h makes one for a widget.
#include <QString>

#include <functional>
#include <optional>

class QWidget;

class IRGAreaEditor
{
public:
    virtual ~IRGAreaEditor() = default;

    // The widget; null once its parent destroyed it (every other call then
    // does nothing).
    virtual QWidget *Widget() const = 0;
    // The text typed in it when the user changed it; none otherwise, and
    // for an editor showing no text.
    virtual std::optional<QString> ModifiedText() const = 0;
    virtual void SetFocus() = 0;
    // Its geometry, in its page's pixels, scaled by m/d; d > 0.
    virtual void ScaleBy(int m, int d) = 0;
    // Stops the updates of its page; the call returned starts them again
    // when they were on and the page still exists. Empty without a page.
    virtual std::function<void()> HoldPageUpdates() = 0;
    // Takes it off its page; it is freed later (Free), never inside its own
    // event handler.
    virtual void Detach() = 0;
    virtual void Free() = 0;
};

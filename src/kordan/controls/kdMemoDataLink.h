#pragma once
// The field link of the framework's memo and rich edit: which text the
// control shows for its field, when a blob is loaded, when the window may be
// typed in, and the keys and clicks that load the blob or put the link in
// edit. The control only says how it shows a text and how it stores one.
#include "kdEditFieldDataLink.h"

#include "platform/ui/KeyControl.h"

#include <QString>

class TField;

class TKDMemoDataLink : public TKDEditFieldDataLink
{
public:
    // What the control does for its link.
    class View
    {
    public:
        virtual ~View() = default;
        // Shows the field's value: shown, not typed, so the link stays unmodified.
        virtual void ShowFieldText(const QString &text) = 0;
        // Shows a plain text in place of the value (a placeholder, an error,
        // or nothing), without touching the link.
        virtual void ShowNote(const QString &text) = 0;
        virtual void SetWindowReadOnly(bool value) = 0;
        // Writes the control's content into the field.
        virtual void StoreText(TField &field) = 0;
    };

    // The view must outlive the link; the callbacks are bound at once.
    explicit TKDMemoDataLink(View &view);

    bool LinkActive() const { return m_linkActive; }
    // The window's read-only state takes the link's; on, the text is
    // refreshed; off, the control is cleared when asked.
    void SetLinkActive(bool value, bool clearWhenUnlink);
    // The link's read-only state, and the window's when unlinked.
    void SetReadOnlyState(bool value);
    bool AutoDisplay() const { return m_autoDisplay; }
    // On loads a blob that is not shown yet.
    void SetAutoDisplay(bool value);
    // The field's text is in the control.
    bool isLoaded() const { return m_loaded; }
    void SetLoaded(bool value) { m_loaded = value; }
    bool isBlobField() const;

    // Shows a blob field's text, once.
    void Load();
    // Linked to a field whose blob is not shown: keys are dropped (Enter
    // loads). True when the key was taken this way.
    bool TakeKeyWhileNotLoaded(Word &Key, KeyControl &control);
    // Escape resets the link; a character that changes the text puts it in edit.
    void KeyPress(QChar &Key);
    // The field's edit text replaces its display text while focused.
    void FocusEntered();
    void FocusLeft() { m_focused = false; }
    // A double-click on a control that is not loaded loads it; true when so.
    bool LoadOnDoubleClick();

private:
    void DataChange();
    void EditingChange();

    View &m_view;
    bool m_linkActive = true;
    bool m_autoDisplay = true;
    bool m_loaded = false;
    bool m_focused = false;
};

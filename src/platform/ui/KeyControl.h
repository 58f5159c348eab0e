#pragma once
// The key handling a control adds to its Qt widget, in the platform's order.
// For each key pressed in a form, KeyDispatcher runs:
//   1. Tab, arrows, Enter, Escape that the control does not keep (DialogCode)
//      go to the form (TForm::DialogKey); when the form uses the key, nothing
//      else happens, no character either;
//   2. KeyDown: the form's first when its KeyPreview is set, then the control's;
//      Key = 0 consumes the key and skips the widget's own key-down handling,
//      but its character still comes, unless DropPendingChar was called;
//   3. KeyPress with the character typed: the form's first with KeyPreview,
//      then the control's; Key = QChar() consumes it (characters composed by
//      dead keys come through KeyPress alone);
//   4. the widget's own Qt handling gets what is left (a character changed by
//      KeyPress is typed in place of the original one).
// A framework control derives from its Qt widget and from this class:
//   class TKDMemo : public QPlainTextEdit, public KeyControl { ... KeyControl(this) ... };
#include "platform/ui/DialogCodes.h"
#include "platform/ui/UiEvents.h"

class QWidget;

class KeyControl
{
public:
    explicit KeyControl(QWidget *widget);
    virtual ~KeyControl();
    KeyControl(const KeyControl &) = delete;
    KeyControl &operator=(const KeyControl &) = delete;

    QWidget *widget() const { return m_widget; }
    // The control of a widget, nullptr for a plain Qt widget.
    static KeyControl *of(QWidget *widget);

    // The dialog-code answer (DLGC_ bits). The default is the platform's code
    // for this kind of widget (PlatformDialogCode).
    virtual int DialogCode() const;
    // What the platform's own control of the same kind answers: edits keep the
    // arrows, multi-line edits also Enter and Escape (and Tab when they take it
    // as text), buttons and labels keep nothing.
    static int PlatformDialogCode(const QWidget *widget);

    // A special key that the focused control did not keep, offered by the form
    // to each control in turn (Enter to the buttons, Ctrl+Tab to a page
    // control...); True when used. The default uses nothing.
    virtual bool DialogKey(Word Key, TShiftState Shift);

    // The three steps fire OnKeyDown, OnKeyPress and OnKeyUp; overrides call
    // the base where the platform's event should fire.
    virtual void KeyDown(Word &Key, TShiftState Shift);
    virtual void KeyPress(QChar &Key);
    virtual void KeyUp(Word &Key, TShiftState Shift);

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // Called from KeyDown: the character of the key being handled is not typed
    // (the platform's removal of the pending character message).
    void DropPendingChar();
    bool isHandlingKeyDown() const { return m_keyDownDepth > 0; }
    bool isHandlingKeyPress() const { return m_keyPressDepth > 0; }

private:
    friend class KeyDispatcher;
    void runKeyDown(Word &key, TShiftState shift, bool *dropChar);
    void runKeyPress(QChar &key);
    void runKeyUp(Word &key, TShiftState shift);

    QWidget *m_widget;
    bool *m_dropChar = nullptr; // the running key's flag, only while KeyDown runs
    int m_keyDownDepth = 0;
    int m_keyPressDepth = 0;
};

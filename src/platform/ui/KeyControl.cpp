/*
 * Gives a control its side of the key handling: the answer to which keys it keeps, the default
 * steps that fire the event handlers, and the private run functions KeyDispatcher enters through.
 * Those run functions set the drop flag and the depth counters around the virtual steps, which is
 * how isHandlingKeyDown and DropPendingChar know that a key is in progress.
 */
#include "platform/ui/KeyControl.h"

#include "platform/ui/KeyDispatcher.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>

KeyControl::KeyControl(QWidget *widget)
    : m_widget(widget)
{
    // Repeated calls are harmless. When no application object exists yet nothing is installed, and
    // the next control constructed tries again.
    KeyDispatcher::install();
}

KeyControl::~KeyControl() = default;

KeyControl *KeyControl::of(QWidget *widget)
{
    // A cast across two unrelated bases, possible because both are polymorphic; a null widget
    // gives nullptr.
    return dynamic_cast<KeyControl *>(widget);
}

int KeyControl::DialogCode() const
{
    return PlatformDialogCode(m_widget);
}

int KeyControl::PlatformDialogCode(const QWidget *widget)
{
    constexpr int edit = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Neither text editor class derives from the other, so both are tested. Tab is kept just when
    // the editor inserts it as text.
    if (auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return edit | DLGC_WANTALLKEYS | (text->tabChangesFocus() ? 0 : DLGC_WANTTAB);
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return edit | DLGC_WANTALLKEYS | (text->tabChangesFocus() ? 0 : DLGC_WANTTAB);
    // A menu bar in keyboard mode keeps every key, as the platform's menu loop does.
    if (qobject_cast<const QMenuBar *>(widget))
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return edit;
    if (qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractItemView *>(widget))
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QTabBar *>(widget))
        return DLGC_WANTARROWS;
    // Push and radio buttons are tested before QAbstractButton, their common base, which would
    // otherwise answer for them with a bare DLGC_BUTTON.
    if (auto *button = qobject_cast<const QPushButton *>(widget))
        return DLGC_BUTTON | (button->isDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    if (qobject_cast<const QRadioButton *>(widget))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (qobject_cast<const QAbstractButton *>(widget))
        return DLGC_BUTTON;
    if (qobject_cast<const QLabel *>(widget))
        return DLGC_STATIC;
    return 0;
}

bool KeyControl::DialogKey(Word Key, TShiftState Shift)
{
    return false;
}

void KeyControl::KeyDown(Word &Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(m_widget, Key, Shift);
}

void KeyControl::KeyPress(QChar &Key)
{
    if (OnKeyPress)
        OnKeyPress(m_widget, Key);
}

void KeyControl::KeyUp(Word &Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(m_widget, Key, Shift);
}

void KeyControl::DropPendingChar()
{
    // Outside a running KeyDown the pointer is null and the call does nothing.
    if (m_dropChar)
        *m_dropChar = true;
}

namespace {
// Restores a value on every exit, exceptions included.
template <class T>
class Restore
{
public:
    // The old value is saved in the initializer list, before the body overwrites it.
    Restore(T &ref, T value) : m_ref(ref), m_old(ref) { m_ref = value; }
    ~Restore() { m_ref = m_old; }

private:
    T &m_ref;
    T m_old;
};
} // namespace

void KeyControl::runKeyDown(Word &key, TShiftState shift, bool *dropChar)
{
    // Handlers can nest, for instance when one opens a modal form that receives keys. The inner
    // key then has its own flag, and the outer key's flag and depth come back when it ends: depth
    // goes 0, 1, 2, 1, 0.
    Restore<bool *> flag(m_dropChar, dropChar);
    Restore<int> depth(m_keyDownDepth, m_keyDownDepth + 1);
    KeyDown(key, shift);
}

void KeyControl::runKeyPress(QChar &key)
{
    Restore<int> depth(m_keyPressDepth, m_keyPressDepth + 1);
    KeyPress(key);
}

void KeyControl::runKeyUp(Word &key, TShiftState shift)
{
    KeyUp(key, shift);
}

/*
 * Filters the application's key and input-method events and runs the form's and the control's key
 * steps before the widget sees anything. The filter reports every event it handles as eaten, so
 * the widget receives only what deliver sends it: the original event, or a new one built from what
 * the handlers left. Handlers may destroy the widget or the form, hence the QPointer checks
 * between steps. m_delivering marks the event being handed on, so that it passes the filter
 * instead of starting the steps again.
 */
#include "platform/ui/KeyDispatcher.h"

#include "platform/ui/KeyControl.h"
#include "platform/ui/KeyMapping.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// Qt moves the focus on Tab before a widget sees it; only text editors that
// take Tab as text may get a Tab their control kept.
bool takesTabAsText(const QWidget *widget)
{
    if (auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return !text->tabChangesFocus();
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->tabChangesFocus();
    return false;
}

// The key event that types ch, for a character changed or kept on its own.
QKeyEvent charEvent(QChar ch, const QKeyEvent &original)
{
    // Control characters get back the key that makes them: 0x16 becomes Key_V with Ctrl, 0x08
    // becomes Key_Backspace with no modifier. Other Latin-1 characters use their upper case as
    // key, so "é" (0xE9) is sent as key 0xC9 with the text "é".
    int key = KeyMapping::qtKeyForChar(ch);
    Qt::KeyboardModifiers modifiers;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        modifiers = Qt::ControlModifier;
    else if (key == Qt::Key_unknown && ch.unicode() < 0x100)
        key = QChar(ch).toUpper().unicode(); // Qt's keys of Latin-1 are their upper case
    return QKeyEvent(QEvent::KeyPress, key, modifiers, original.nativeScanCode(), 0, 0, QString(ch),
                     original.isAutoRepeat(), 1);
}

} // namespace

KeyDispatcher::KeyDispatcher(QObject *parent)
    : QObject(parent)
{
}

void KeyDispatcher::install()
{
    // The QPointer goes null when the application destroys its child, so a later application
    // object gets a filter of its own.
    static QPointer<KeyDispatcher> installed;
    if (installed || !qApp)
        return;
    installed = new KeyDispatcher(qApp);
    qApp->installEventFilter(installed);
}

void KeyDispatcher::PostKeyDown(QWidget *target, Word key, TShiftState shift)
{
    const int qtKey = KeyMapping::qtKey(key);
    // A key with no Qt counterpart is dropped without a word to the caller.
    if (!target || qtKey == Qt::Key_unknown)
        return;
    Qt::KeyboardModifiers modifiers;
    if (shift.testFlag(ssShift))
        modifiers |= Qt::ShiftModifier;
    if (shift.testFlag(ssCtrl))
        modifiers |= Qt::ControlModifier;
    if (shift.testFlag(ssAlt))
        modifiers |= Qt::AltModifier;
    // Without this flag virtualKey would read a posted VK_NUMPAD5 back as the main "5".
    if (KeyMapping::isKeypadKey(key))
        modifiers |= Qt::KeypadModifier;
    // The event must come from the heap: the queue owns it and deletes it after delivery.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, qtKey, modifiers, KeyMapping::textFor(key, shift)));
}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The comparison is by address. The event deliver is sending goes through, also when Qt offers
    // it to the parents, while a different key arriving meanwhile still gets its steps.
    if (!widget || event == m_delivering)
        return false;
    if (!KeyControl::of(widget) && !TForm::GetParentForm(widget))
        return false;
    bool eaten;
    if (type == QEvent::InputMethod)
        eaten = textComposed(widget, static_cast<QInputMethodEvent *>(event));
    else if (type == QEvent::KeyPress)
        eaten = keyPressed(widget, static_cast<QKeyEvent *>(event));
    else
        eaten = keyReleased(widget, static_cast<QKeyEvent *>(event));
    // Accepted, so that Qt does not hand the event to the parents again.
    event->accept();
    return eaten;
}

bool KeyDispatcher::keyPressed(QWidget *widget, QKeyEvent *event)
{
    // Any handler below may delete the widget, so the raw pointer is used only after this one has
    // been tested.
    QPointer<QWidget> alive(widget);
    KeyControl *control = KeyControl::of(widget);
    QPointer<TForm> form(TForm::GetParentForm(widget));
    const TShiftState shift = KeyMapping::shiftState(*event);
    const Word originalKey = KeyMapping::virtualKey(*event);
    const QChar originalChar = KeyMapping::keyChar(*event, originalKey, shift);
    // The handlers work on copies; the originals decide at the end whether the event can go on
    // unchanged.
    Word key = originalKey;
    QChar ch = originalChar;

    if (const int mask = DialogKeyMask(key); mask && form) {
        // The form is asked only when none of the key's mask bits is in the control's answer. A
        // plain Qt widget cannot answer for itself and gets the code of its kind.
        const int code = control ? control->DialogCode() : KeyControl::PlatformDialogCode(widget);
        if (!(code & mask) && form->DialogKey(key, shift))
            return true;
    }
    // A form that receives the key itself is not treated as previewing it too, so its steps do not
    // run twice for one key.
    const bool preview = form && form.data() != widget && form->KeyPreview();
    bool dropChar = false;
    if (key != 0) {
        if (preview)
            form->runKeyDown(key, shift, &dropChar);
        // Tested again because the form's handler may have zeroed the key or deleted the widget.
        if (key != 0 && control && alive)
            control->runKeyDown(key, shift, &dropChar);
    }
    // Clearing the character here skips both KeyPress calls and, further down, the widget's own
    // handling of it.
    if (dropChar)
        ch = QChar();
    if (!ch.isNull() && alive) {
        if (preview && form)
            form->runKeyPress(ch);
        if (!ch.isNull() && control && alive)
            control->runKeyPress(ch);
    }
    if (!alive)
        return true;

    // What is left for the widget's own handling. Every default action of a
    // key that types a character is the character's.
    if (!originalChar.isNull()) {
        if (ch.isNull())
            return true;
        // The key is compared as well as the character. When KeyDown zeroes the key of "a", the
        // character survives but the original event no longer fits, so a fresh event typing "a" is
        // sent.
        if (ch == originalChar && key == originalKey) {
            if (key != VK_TAB || takesTabAsText(widget))
                deliver(widget, event);
        } else {
            QKeyEvent typed = charEvent(ch, *event);
            if (typed.key() != Qt::Key_Tab || takesTabAsText(widget))
                deliver(widget, &typed);
        }
        return true;
    }
    if (key == 0)
        return true;
    // From here the key types no character. A replaced key is sent as a new event without text;
    // one that has no Qt key, or was changed into Tab, is dropped.
    if (key == originalKey) {
        deliver(widget, event);
    } else if (const int qtKey = KeyMapping::qtKey(key); qtKey != Qt::Key_unknown && key != VK_TAB) {
        // The keypad flag follows the new code, not the old: a pad arrow changed into VK_HOME is
        // sent as the main Home key.
        Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (KeyMapping::isKeypadKey(key))
            modifiers |= Qt::KeypadModifier;
        QKeyEvent changed(QEvent::KeyPress, qtKey, modifiers);
        deliver(widget, &changed);
    }
    return true;
}

bool KeyDispatcher::keyReleased(QWidget *widget, QKeyEvent *event)
{
    // Auto-repeat sends only key-downs on the platform.
    if (event->isAutoRepeat()) {
        deliver(widget, event);
        return true;
    }
    QPointer<QWidget> alive(widget);
    KeyControl *control = KeyControl::of(widget);
    QPointer<TForm> form(TForm::GetParentForm(widget));
    Word key = KeyMapping::virtualKey(*event);
    const TShiftState shift = KeyMapping::shiftState(*event);
    if (key != 0) {
        if (form && form.data() != widget && form->KeyPreview())
            form->runKeyUp(key, shift);
        if (key != 0 && control && alive)
            control->runKeyUp(key, shift);
        // A handler that zeroes the key keeps the release from the widget.
        if (key == 0)
            return true;
    }
    if (alive)
        deliver(widget, event);
    return true;
}

bool KeyDispatcher::textComposed(QWidget *widget, QInputMethodEvent *event)
{
    // Nothing is committed yet, just a composition in progress, so there is no character to offer
    // to KeyPress.
    if (event->commitString().isEmpty()) {
        deliver(widget, event);
        return true;
    }
    QPointer<QWidget> alive(widget);
    KeyControl *control = KeyControl::of(widget);
    QPointer<TForm> form(TForm::GetParentForm(widget));
    const bool preview = form && form.data() != widget && form->KeyPreview();
    // Collects what the handlers leave, in order. With "ab" committed, a handler that clears "a"
    // and turns "b" into "c" leaves "c".
    QString kept;
    for (QChar ch : event->commitString()) {
        if (preview && form)
            form->runKeyPress(ch);
        if (!ch.isNull() && control && alive)
            control->runKeyPress(ch);
        if (!alive)
            return true;
        if (!ch.isNull())
            kept += ch;
    }
    if (kept == event->commitString()) {
        deliver(widget, event);
    } else {
        // Sent even when nothing was kept, so the widget still learns the new composition text and
        // the range to replace.
        QInputMethodEvent changed(event->preeditString(), event->attributes());
        changed.setCommitString(kept, event->replacementStart(), event->replacementLength());
        deliver(widget, &changed);
    }
    return true;
}

void KeyDispatcher::deliver(QWidget *widget, QEvent *event)
{
    // Deliveries can nest when the widget's handling opens an event loop. Putting the outer event
    // back, also after an exception, keeps it recognised for the rest of its own delivery.
    QEvent *outer = m_delivering;
    m_delivering = event;
    try {
        QApplication::sendEvent(widget, event);
    } catch (...) {
        m_delivering = outer;
        throw;
    }
    m_delivering = outer;
}

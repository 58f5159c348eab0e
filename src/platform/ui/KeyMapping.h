#pragma once
// Translation of Qt's key events into the platform's terms: a virtual-key code
// that names the physical key, the shift state, and the character the key types
// (the platform's character message), or none.
#include "platform/ui/ShiftState.h"
#include "platform/ui/VirtualKeys.h"

#include <QChar>
#include <QString>

class QKeyEvent;

class KeyMapping
{
public:
    // The key's virtual-key code, 0 for a key the platform has no code for.
    // The numeric pad is told apart by Qt's keypad modifier or the keypad keysym;
    // the main keyboard's digit row by its scan code, so that the unshifted keys
    // of a French keyboard ("&", "é", ..., the "-" of the 6 key) are digits too.
    static Word virtualKey(const QKeyEvent &event);
    static TShiftState shiftState(const QKeyEvent &event);
    // The character the key types, QChar() when it types none: navigation and
    // function keys type nothing, Alt alone turns characters into menu keys,
    // Ctrl alone types only with a letter, its control code (Ctrl+V is #22).
    static QChar keyChar(const QKeyEvent &event, Word key, TShiftState shift);
    static QChar keyChar(const QKeyEvent &event) { return keyChar(event, virtualKey(event), shiftState(event)); }

    // Qt's key for a virtual-key code, Qt::Key_unknown when there is none; the
    // numeric pad's keys also need Qt::KeypadModifier (see isKeypadKey).
    static int qtKey(Word key);
    static bool isKeypadKey(Word key) { return key >= VK_NUMPAD0 && key <= VK_DIVIDE; }
    // The text a key types on its own, for keys made up by code (a key posted
    // to another control): letters in lower case unless Shift is held, digits,
    // the numeric pad's digits and operators, Space; empty for the others.
    static QString textFor(Word key, TShiftState shift);
    // The Qt key that types a character: used to hand a character changed or
    // kept by the framework to the widget's own handling.
    static int qtKeyForChar(QChar ch);
};

#pragma once
// Runs the platform's key order (see KeyControl.h) for every key that reaches a
// framework control or a widget of a TForm. It filters the application's key
// events once, so that plain Qt widgets on a form also leave Tab, Enter and
// Escape to the form. Widgets elsewhere keep Qt's own handling.
#include "platform/ui/ShiftState.h"
#include "platform/ui/VirtualKeys.h"

#include <QObject>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

class KeyDispatcher : public QObject
{
public:
    // Installs the filter on the application, once; KeyControl's constructor
    // calls it.
    static void install();
    // Posts a key-down (and its character) to target, as the platform posts a
    // key message to another window: it runs the target's key steps once the
    // event being handled is finished.
    static void PostKeyDown(QWidget *target, Word key, TShiftState shift = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyDispatcher(QObject *parent);
    bool keyPressed(QWidget *widget, QKeyEvent *event);
    bool keyReleased(QWidget *widget, QKeyEvent *event);
    // Characters composed by an input method (dead keys: "^" then "e") are
    // typed characters too: each goes through KeyPress.
    bool textComposed(QWidget *widget, QInputMethodEvent *event);
    // Hands an event to the widget's own handling and to Qt's propagation,
    // without running the steps again.
    void deliver(QWidget *widget, QEvent *event);

    QEvent *m_delivering = nullptr;
};

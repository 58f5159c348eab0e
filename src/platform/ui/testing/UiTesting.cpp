/*
 * Drives widgets by building Qt key and mouse events and sending them synchronously through
 * QApplication. The typing and clicking helpers are a press followed by a release, and both halves
 * go through one sender for keys and one for the mouse. Keys without a target depend on a focused
 * widget, so a window is normally activated first.
 */
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace UiTesting {

void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

namespace {

void sendKey(QEvent::Type type, const Key &key, QWidget *target)
{
    QWidget *receiver = target ? target : QApplication::focusWidget();
    if (!receiver)
        return;
    QKeyEvent event(type, key.qtKey, key.modifiers, key.scanCode, key.keysym, 0, key.text);
    QApplication::sendEvent(receiver, &event);
}

void sendMouse(QEvent::Type type, QWidget *widget, Qt::MouseButton button, QPoint pos)
{
    // QPoint(0, 0) is null, so it also means the centre; mouseMove takes its position literally.
    const QPoint local = pos.isNull() ? widget->rect().center() : pos;
    // Qt reports the buttons still down after the event: the pressed one on a press, none on a
    // release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void typeKey(const Key &key, QWidget *target)
{
    // Resolved once, so the release reaches the widget that got the press even if the press moves
    // the focus.
    QWidget *receiver = target ? target : QApplication::focusWidget();
    pressKey(key, receiver);
    releaseKey(key, receiver);
}

void typeText(const QString &text)
{
    // Qt's letter keys have the upper-case code: 'a' is sent as key 0x41 with text "a", and 'A'
    // differs only in its text, with no Shift.
    for (QChar c : text)
        typeKey({static_cast<int>(c.toUpper().unicode()), Qt::NoModifier, QString(c)});
}

void pressKey(const Key &key, QWidget *target)
{
    sendKey(QEvent::KeyPress, key, target);
}

void releaseKey(const Key &key, QWidget *target)
{
    sendKey(QEvent::KeyRelease, key, target);
}

void mousePress(QWidget *widget, Qt::MouseButton button, QPoint pos)
{
    sendMouse(QEvent::MouseButtonPress, widget, button, pos);
}

void mouseRelease(QWidget *widget, Qt::MouseButton button, QPoint pos)
{
    sendMouse(QEvent::MouseButtonRelease, widget, button, pos);
}

void mouseClick(QWidget *widget, Qt::MouseButton button, QPoint pos)
{
    mousePress(widget, button, pos);
    mouseRelease(widget, button, pos);
}

void mouseMove(QWidget *widget, QPoint pos, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace UiTesting

#pragma once
// Helpers for widget tests on the offscreen platform: an active window, and key
// and mouse events delivered as the window system delivers them (through the
// application, so that the key pipeline and event filters run).
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace UiTesting {

// Shows the window, makes it the active window and lets pending events run.
void activate(QWidget *window);

// A key as a keyboard sends it. scanCode is the X keycode (10..19 is the main
// keyboard's digit row), keysym the native virtual key; 0 when unknown.
struct Key {
    int qtKey;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
    quint32 scanCode = 0;
    quint32 keysym = 0;
};

// Press then release, sent to target or, when null, to the focused widget.
void typeKey(const Key &key, QWidget *target = nullptr);
void pressKey(const Key &key, QWidget *target = nullptr);
void releaseKey(const Key &key, QWidget *target = nullptr);
// Each character typed in turn to the focused widget, as a letter key.
void typeText(const QString &text);

// Mouse events at pos (the widget's centre when pos is null).
void mousePress(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {});
void mouseRelease(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {});
void mouseClick(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {});
// A move to pos with the buttons held.
void mouseMove(QWidget *widget, QPoint pos, Qt::MouseButtons held = Qt::LeftButton);

} // namespace UiTesting

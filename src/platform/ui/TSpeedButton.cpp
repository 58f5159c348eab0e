/*
 * Turns Qt mouse events into press, move and release calls that decide themselves what a click is.
 * The event overrides bypass QToolButton's own handling, so a mouse click reaches OnClick through
 * MouseUp and not through Qt's clicked signal. A left press sets m_capture, which lets moves
 * change the look and the release end in Click.
 */
#include "platform/ui/TSpeedButton.h"

#include <QMouseEvent>

TSpeedButton::TSpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    // Tested after OnMouseDown, so a handler that disables the button prevents the press.
    if (Button != mbLeft || !isEnabled())
        return;
    m_capture = true;
    setPressed(true);
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (m_capture)
        setPressed(rect().contains(X, Y));
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != mbLeft || !m_capture)
        return;
    // Capture and look are reset before Click, so an OnClick handler finds the button already
    // released.
    m_capture = false;
    const bool click = rect().contains(X, Y);
    setPressed(false);
    if (click)
        Click();
}

void TSpeedButton::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(MouseButtonFromQt(event->button()), ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    event->accept();
}

void TSpeedButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    event->accept();
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    MouseUp(MouseButtonFromQt(event->button()), ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y());
    event->accept();
}

void TSpeedButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second press, as the platform sends it with ssDouble.
    const QPoint p = event->position().toPoint();
    // Qt sends the second press of a double click as this event alone; treating it as a press lets
    // two quick clicks fire OnClick twice.
    MouseDown(MouseButtonFromQt(event->button()),
              ShiftStateFromQt(event->modifiers(), event->buttons()) | ssDouble, p.x(), p.y());
    event->accept();
}

void TSpeedButton::setPressed(bool value)
{
    m_pressed = value;
    setDown(value);
}

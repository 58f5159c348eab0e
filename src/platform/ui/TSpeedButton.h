#pragma once
// The platform's speed button: a button that never takes the focus, pressed by
// the left mouse button and clicked when the button is released over it.
// While the mouse is held, the button holds the mouse capture and shows down
// only while the pointer is over it.
#include "platform/ui/MouseButton.h"
#include "platform/ui/UiEvents.h"

#include <QToolButton>

class TSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget *parent = nullptr);
    ~TSpeedButton() override;

    // Fires OnClick (the platform's click, also the one at release).
    virtual void Click();
    // The button shows pressed (the mouse is held over it).
    bool isPressed() const { return m_pressed; }
    // The left button went down on this button and is not released yet.
    bool hasMouseCapture() const { return m_capture; }

    TNotifyEvent OnClick;
    // Fired by MouseDown before the button goes down.
    std::function<void(QObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;

protected:
    // Shift holds the modifiers and the buttons held; X, Y are in the button.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void setPressed(bool value);

    bool m_pressed = false;
    bool m_capture = false;
};

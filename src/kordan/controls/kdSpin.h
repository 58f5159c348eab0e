#pragma once
// The framework's spin button: an up and a down button that repeat while held
// (a first click 400 ms after the press, then one every 100 ms), and the timer
// speed button they are made of.
#include "platform/ui/KeyControl.h"
#include "platform/ui/TSpeedButton.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class TTimer;

class TKDTimerSpeedButton : public TSpeedButton
{
    Q_OBJECT

public:
    // Delays of the repeat, in milliseconds.
    static constexpr int InitRepeatPause = 400;
    static constexpr int RepeatPause = 100;

    explicit TKDTimerSpeedButton(QWidget *parent = nullptr);
    ~TKDTimerSpeedButton() override;

    bool AllowTimer() const { return m_allowTimer; }
    void SetAllowTimer(bool value) { m_allowTimer = value; }
    // Draws a focus rectangle 3 pixels inside the button.
    bool FocusRect() const { return m_focusRect; }
    void SetFocusRect(bool value);

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void timerExpired();

    // Created at the first press, lives as long as the button.
    std::unique_ptr<TTimer> m_repeatTimer;
    bool m_allowTimer = false;
    bool m_focusRect = false;
};

class TKDSpinButton : public QWidget, public KeyControl
{
    Q_OBJECT

public:
    explicit TKDSpinButton(QWidget *parent = nullptr);
    ~TKDSpinButton() override;

    // The control focused when one of the buttons is pressed; cleared when it
    // is destroyed.
    QWidget *FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget *control) { m_focusControl = control; }
    bool TabStop() const { return focusPolicy() & Qt::TabFocus; }
    void SetTabStop(bool value) { setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus); }

    // Glyphs hold NumGlyphs images side by side, the first for the normal
    // state. A null glyph shows the default arrow.
    QPixmap UpGlyph() const { return m_upGlyph; }
    void SetUpGlyph(const QPixmap &glyph);
    QPixmap DownGlyph() const { return m_downGlyph; }
    void SetDownGlyph(const QPixmap &glyph);
    int UpNumGlyphs() const { return m_upNumGlyphs; }
    void SetUpNumGlyphs(int value);
    int DownNumGlyphs() const { return m_downNumGlyphs; }
    void SetDownNumGlyphs(int value);

    TKDTimerSpeedButton *UpButton() const { return m_upButton; }
    TKDTimerSpeedButton *DownButton() const { return m_downButton; }
    // The button that Space clicks and that shows the focus rectangle.
    TKDTimerSpeedButton *FocusedButton() const { return m_focusedButton; }

    int DialogCode() const override;
    void KeyDown(Word &Key, TShiftState Shift) override;

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TKDTimerSpeedButton *createButton();
    void buttonMouseDown(TKDTimerSpeedButton *button, TMouseButton mouseButton);
    void setFocusButton(TKDTimerSpeedButton *button);
    void adjustButtons();
    static void showGlyph(TKDTimerSpeedButton *button, const QPixmap &glyph, int numGlyphs, Qt::ArrowType arrow);

    TKDTimerSpeedButton *m_upButton;
    TKDTimerSpeedButton *m_downButton;
    TKDTimerSpeedButton *m_focusedButton;
    QPointer<QWidget> m_focusControl;
    QPixmap m_upGlyph;
    QPixmap m_downGlyph;
    int m_upNumGlyphs = 1;
    int m_downNumGlyphs = 1;
};

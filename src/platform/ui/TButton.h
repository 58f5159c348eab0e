#pragma once
// The platform's push button: a click sets its form's ModalResult to the
// button's, then fires OnClick. Enter clicks the default button (or the
// focused button), Escape the cancel button, through the form's DialogKey.
#include "platform/ui/KeyControl.h"
#include "platform/ui/ModalResult.h"

#include <QPushButton>

class TButton : public QPushButton, public KeyControl
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);
    ~TButton() override;

    bool Default() const { return m_default; }
    void SetDefault(bool value);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool value) { m_cancel = value; }
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult value) { m_modalResult = value; }

    // The form's ModalResult := ModalResult (mrNone included), then OnClick.
    // Mouse and Space clicks come here too.
    virtual void Click();
    // Enter when this button is the active one (the focused button, or the
    // default button while no button has the focus), Escape for a cancel
    // button; no shift key; the button must be able to take the focus.
    bool DialogKey(Word Key, TShiftState Shift) override;
    int DialogCode() const override;

    TNotifyEvent OnClick;

private:
    bool m_default = false;
    bool m_cancel = false;
    TModalResult m_modalResult = mrNone;
};

#include "platform/ui/TButton.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
    , KeyControl(this)
{
    setAutoDefault(false);
    // What the click raises (a silent abort, a warning) ends at the
    // application's handler here: unwound through Qt's mouse and key
    // handling, which is built without exceptions, it would leave that
    // handling half done.
    connect(this, &QAbstractButton::clicked, this, [this] {
        try {
            Click();
        } catch (...) {
            TApplication::HandleException(this);
        }
    });
}

TButton::~TButton() = default;

void TButton::SetDefault(bool value)
{
    m_default = value;
    setDefault(value); // the look only: Enter is the form's business
}

void TButton::Click()
{
    if (TForm *form = TForm::GetParentForm(this))
        form->SetModalResult(m_modalResult);
    if (OnClick)
        OnClick(this);
}

bool TButton::DialogKey(Word Key, TShiftState Shift)
{
    if (Shift != TShiftState() || !isVisible() || !isEnabled())
        return false;
    bool active = false;
    if (Key == VK_RETURN) {
        const TForm *form = TForm::GetParentForm(this);
        const auto *focused = qobject_cast<const TButton *>(form ? form->focusWidget() : nullptr);
        active = focused ? focused == this : m_default;
    }
    if (!active && !(Key == VK_ESCAPE && m_cancel))
        return false;
    Click();
    return true;
}

int TButton::DialogCode() const
{
    return DLGC_BUTTON | (m_default ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

#pragma once
// The windows the application object needs, behind an interface: the
// widgets layer implements it with real dialogs, tests answer by script.
#include <QString>

class TKDErrorFormData;

class IKDAppliUi
{
public:
    virtual ~IKDAppliUi() = default;

    // Warning box with OK.
    virtual void ShowWarning(const QString &message) = 0;
    // Yes/No confirmation; defaultNo makes No the button that Enter presses.
    // True for Yes; closing the box counts as No.
    virtual bool AskYesNo(const QString &message, bool defaultNo) = 0;
    // The error form, shown modally; returns when the user closes it.
    virtual void ShowErrorForm(const TKDErrorFormData &form) = 0;
    // Asks the platform application to end its message loop.
    virtual void QuitApplication() = 0;
};

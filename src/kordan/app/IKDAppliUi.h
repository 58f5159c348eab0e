#pragma once
// The windows the application object needs, behind an interface: the
// widgets layer implements it with real dialogs, tests answer by script.
#include "platform/ui/ModalResult.h"

#include <QString>

class TKDErrorFormData;
class TMessageForm;

class IKDAppliUi
{
public:
    virtual ~IKDAppliUi() = default;

    // Shows a message dialog that the application object made and placed,
    // modally, and returns the modal result that ended it (mrCancel when it
    // was closed). The dialog stays the caller's.
    virtual TModalResult ExecuteMessageDialog(TMessageForm &dialog) = 0;
    // The error form, shown modally; returns when the user closes it.
    virtual void ShowErrorForm(const TKDErrorFormData &form) = 0;
    // Asks the platform application to end its message loop.
    virtual void QuitApplication() = 0;
};

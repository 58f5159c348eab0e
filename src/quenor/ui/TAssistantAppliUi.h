#pragma once
// The application object's windows for the program: its message dialogs
// over the active window, and the error form.
#include "kordan/app/IKDAppliUi.h"

class TAssistantAppliUi : public IKDAppliUi
{
public:
    TModalResult ExecuteMessageDialog(TMessageForm &dialog) override;
    void ShowErrorForm(const TKDErrorFormData &form) override;
    void QuitApplication() override;
};

#pragma once
// The application object's windows for the program: message boxes for
// warnings and confirmations, the error text for the error form.
#include "kordan/app/IKDAppliUi.h"

class TAssistantAppliUi : public IKDAppliUi
{
public:
    void ShowWarning(const QString &message) override;
    bool AskYesNo(const QString &message, bool defaultNo) override;
    void ShowErrorForm(const TKDErrorFormData &form) override;
    void QuitApplication() override;
};

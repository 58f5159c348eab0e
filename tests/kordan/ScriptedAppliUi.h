#pragma once
// A UI sink that records what the application object shows and answers
// confirmations from a script.
#include "kordan/app/IKDAppliUi.h"
#include "kordan/app/kdErrorFormData.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/TButton.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedAppliUi : public IKDAppliUi
{
public:
    // A confirmation is answered Yes or No from the script (No when it is
    // empty); any other message dialog is read and closed with OK.
    TModalResult ExecuteMessageDialog(TMessageForm &dialog) override
    {
        TModalResult byDefault = mrNone;
        for (const TButton *b : dialog.Buttons())
            if (b->Default())
                byDefault = b->ModalResult();
        defaultResults.push_back(byDefault);
        if (dialog.DlgType() != mtConfirmation) {
            warnings << dialog.Message();
            return mrOk;
        }
        questions << dialog.Message();
        if (answers.empty())
            return mrNo;
        const bool a = answers.front();
        answers.pop_front();
        return a ? mrYes : mrNo;
    }
    void ShowErrorForm(const TKDErrorFormData &form) override
    {
        errorForms.push_back(form);
        if (onErrorForm)
            onErrorForm();
    }
    void QuitApplication() override { ++quits; }

    QStringList warnings;
    QStringList questions;
    std::deque<bool> answers;
    // The default button's result of each message dialog, in order.
    std::vector<TModalResult> defaultResults;
    std::vector<TKDErrorFormData> errorForms;
    std::function<void()> onErrorForm;
    int quits = 0;
};

#pragma once
// A UI sink that records what the application object shows and answers
// confirmations from a script.
#include "kordan/app/IKDAppliUi.h"
#include "kordan/forms/kdErrorFormData.h"

#include <QStringList>

#include <deque>
#include <optional>

class ScriptedAppliUi : public IKDAppliUi
{
public:
    void ShowWarning(const QString &message) override { warnings << message; }
    bool AskYesNo(const QString &message, bool defaultNo) override
    {
        questions << message;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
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
    std::vector<TKDErrorFormData> errorForms;
    std::function<void()> onErrorForm;
    int quits = 0;
};

#pragma once
// "Paramétrage comptable": asked when the folder page is left forward.
// OK continues, Cancel ends the wizard.
#include "gAssistantModaleAnc.h"

#include <functional>

class TfModaleParamComptable : public TfAssistantModaleAnc
{
    Q_OBJECT

public:
    explicit TfModaleParamComptable(QWidget *owner);
    void FormShow() override;

    TKDButton *kdbAide = nullptr;
    // Opens the help document on the accounting parameters; set by the owner.
    std::function<void(QWidget *Fenetre)> OnAide;
};

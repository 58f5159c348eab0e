#pragma once
// Shown when no correspondence is complete: OK goes back to the rates,
// Cancel ends the wizard.
#include "gAssistantModaleAnc.h"

class TfModaleCorrespTaux : public TfAssistantModaleAnc
{
    Q_OBJECT

public:
    explicit TfModaleCorrespTaux(QWidget *owner);
    void FormShow() override;

    TKDButton *kdbContinuer = nullptr;
};

#pragma once
// The assistant form in the modern look: "Segoe UI" links on a window-
// coloured page, "Arial" elsewhere, a light grey navigation panel.
#include "kdCustomWizardForm.h"

class TkdWizardForm : public TkdCustomWizardForm
{
    Q_OBJECT

public:
    explicit TkdWizardForm(QWidget *parent = nullptr) : TkdCustomWizardForm(parent) {}

    void SetLookDefaults() override;
};

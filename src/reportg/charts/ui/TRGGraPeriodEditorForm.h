#pragma once
// "Fonction Périodique": the period of a series function, in points; 0
// computes over all points. The caller sets Period, shows the dialog
// modally and reads Period after OK. Enter cancels: "Annuler" is the
// default button.
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QLineEdit;
class TKDButton;

class TRGGraPeriodEditorForm : public TRGForm
{
    Q_OBJECT

public:
    explicit TRGGraPeriodEditorForm(QWidget *parent = nullptr);

    double Period = 0;

    QLineEdit *ENum = nullptr;
    QCheckBox *CBAll = nullptr;
    TKDButton *BOk = nullptr;
    TKDButton *BCancel = nullptr;

protected:
    void DoShow() override;

private:
    // The text read as a whole number; a text that is not one shows the
    // conversion warning and Period keeps its value.
    void ENumChange(const QString &text);

    bool m_showing = false;
};

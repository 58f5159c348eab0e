/*
 * Runs a small modal dialog that edits one number, Period, through a text field and a check box
 * that stands for 0. DoShow copies Period into the controls and ENumChange copies typed text back.
 * The two controls drive each other: ticking the box writes "0" into the field, and a new text
 * sets the tick again from Period.
 */
#include "TRGGraPeriodEditorForm.h"

#include "RGNamedWidget.h"
#include "kordan/app/kdHandleException.h"
#include "kordan/controls/kdButton.h"
#include "platform/rtl/SysUtils.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TRGGraPeriodEditorForm::TRGGraPeriodEditorForm(QWidget *parent) : TRGForm(parent)
{
    setObjectName(QStringLiteral("RGGraPeriodEditorForm"));
    setWindowTitle(QStringLiteral("Fonction Périodique"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Calculer chaque:"), this));
    auto *row = new QHBoxLayout;
    ENum = rgNamed(new QLineEdit(this), "ENum");
    auto *points = new QLabel(QStringLiteral("&Nombre de points"), this);
    points->setBuddy(ENum);
    row->addWidget(ENum);
    row->addWidget(points);
    layout->addLayout(row);
    CBAll = rgNamed(new QCheckBox(QStringLiteral("&Tous"), this), "CBAll");
    layout->addWidget(CBAll);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BOk = rgNamed(new TKDButton(this), "BOk");
    BOk->setText(QStringLiteral("OK"));
    BOk->SetModalResult(mrOk);
    buttons->addWidget(BOk);
    BCancel = rgNamed(new TKDButton(this), "BCancel");
    BCancel->setText(QStringLiteral("Annuler"));
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);
    BCancel->SetDefault(true);
    buttons->addWidget(BCancel);
    layout->addLayout(buttons);

    connect(ENum, &QLineEdit::textChanged, this, [this](const QString &text) { ENumChange(text); });
    connect(CBAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        ENum->setText(QStringLiteral("0"));
        Period = 0;
    });
}

void TRGGraPeriodEditorForm::DoShow()
{
    TRGForm::DoShow();
    // What the dialog shows is Period itself, never read back.
    m_showing = true;
    CBAll->setChecked(Period == 0);
    ENum->setText(FloatToStr(Period));
    m_showing = false;
}

void TRGGraPeriodEditorForm::ENumChange(const QString &text)
{
    // DoShow may write a fraction such as 2.5, which StrToInt would reject with a warning, so text
    // set while m_showing is true is not parsed.
    if (m_showing)
        return;
    try {
        Period = StrToInt(text);
    } catch (...) {
        kdHandleException(this);
    }
    // Typing 0 ticks the box and typing 5 unticks it. After a typed 0 the tick's handler writes
    // the same "0" again, which emits no further textChanged, so the exchange stops there.
    CBAll->setChecked(Period == 0);
}

/*
 * Asks for an axis step, either picked from a list of standard date-time steps or typed as a
 * number. The constructor fills the controls from its arguments, and updateControls leaves one of
 * the two inputs enabled, following the tick box. Accepting runs kdbOkClick, which stores the
 * result in m_increment and m_exact before it sets the modal result, so a caller can read both
 * once the dialog closes.
 */
#include "TRGGraAxisIncrementDialog.h"

#include "RGChartPageControls.h"
#include "kordan/controls/kdButton.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/charts/report/RGAxisIncrementText.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

TRGGraAxisIncrementDialog::TRGGraAxisIncrementDialog(QWidget *owner, const QString &title, bool isDateTime,
                                                     bool exactDateTime, double increment, TDateTimeStep step)
    : TRGForm(owner), m_isDateTime(isDateTime), m_exact(exactDateTime), m_increment(increment)
{
    setObjectName(QStringLiteral("RGGraAxisIncrementDialog"));
    setWindowTitle(title);
    auto *layout = new QGridLayout(this);
    CBExact = rgNamed(new QCheckBox(QStringLiteral("&Standard"), this), "CBExact");
    layout->addWidget(CBExact, 0, 0);
    CBSteps = rgNamed(new QComboBox(this), "CBSteps");
    // Items are added in enum order, so an item's index is its TDateTimeStep value; kdbOkClick
    // casts the index back on that basis.
    for (int i = 0; i < DateTimeStepCount; ++i)
        CBSteps->addItem(GetIncrementText(TDateTimeStep(i)));
    layout->addWidget(CBSteps, 0, 1);
    LIncrement = rgNamed(new QLabel(isDateTime ? QStringLiteral("&Jours :") : QStringLiteral("&Incrément :"), this),
                         "LIncrement");
    layout->addWidget(LIncrement, 1, 0);
    EIncrement = rgNamed(new QLineEdit(FloatToStr(increment), this), "EIncrement");
    LIncrement->setBuddy(EIncrement);
    layout->addWidget(EIncrement, 1, 1);

    // A date-time axis flagged exact whose increment matches no standard step opens unticked, with
    // its length in days editable.
    const bool standard = isDateTime && exactDateTime && step != dtNone;
    CBExact->setChecked(standard);
    // dtNone is no choice to offer, so one day is preselected for a user who ticks the box later.
    CBSteps->setCurrentIndex(step != dtNone ? int(step) : int(dtOneDay));
    CBExact->setVisible(isDateTime);
    CBSteps->setVisible(isDateTime);
    connect(CBExact, &QCheckBox::toggled, this, [this] { updateControls(); });
    // Called directly because the box was set before the connection existed, so no signal has
    // adjusted the enabled states yet.
    updateControls();

    layout->addLayout(rgOkCancelButtons(this, kdbOk, kdbCancel, [this] { kdbOkClick(); }), 2, 0, 1, 2);
}

void TRGGraAxisIncrementDialog::updateControls()
{
    const bool standard = m_isDateTime && CBExact->isChecked();
    CBSteps->setEnabled(standard);
    EIncrement->setEnabled(!standard);
}

void TRGGraAxisIncrementDialog::kdbOkClick()
{
    if (m_isDateTime && CBExact->isChecked()) {
        m_exact = true;
        m_increment = DateTimeStepValue(TDateTimeStep(CBSteps->currentIndex()));
        SetModalResult(mrOk);
        return;
    }
    long double value = 0;
    const QString text = EIncrement->text().trimmed();
    // Zero passes, while -1 is refused. The finite test is made on the double, since a long double
    // can hold numbers too large for the stored type.
    if (!TryStrToFloat(text, value) || !std::isfinite(double(value)) || value < 0) {
        rgUserInterface().ShowMessage(QStringLiteral("\"%1\" n'est pas un incrément correct : un nombre positif ou nul est attendu.")
                                          .arg(text),
                                      windowTitle(), TRGMessageKind::Error);
        EIncrement->setFocus();
        return;
    }
    m_increment = double(value);
    // A typed length replaces any standard step; on a number axis the flag keeps the value given
    // to the constructor.
    if (m_isDateTime)
        m_exact = false;
    SetModalResult(mrOk);
}

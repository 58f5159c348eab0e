/*
 * Edits a single axis limit as text and turns it back into a double. The constructor formats the
 * value by axis kind, and kdbOkClick parses it with the matching reader, setting the modal result
 * only after m_value has been updated.
 */
#include "TRGGraAxisRangeDialog.h"

#include "RGChartPageControls.h"
#include "kordan/controls/kdButton.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

TRGGraAxisRangeDialog::TRGGraAxisRangeDialog(QWidget *owner, const QString &title, bool isDateTime, double value)
    : TRGForm(owner), m_isDateTime(isDateTime), m_value(value)
{
    setObjectName(QStringLiteral("RGGraAxisRangeDialog"));
    setWindowTitle(title);
    auto *layout = new QGridLayout(this);
    LValue = rgNamed(new QLabel(isDateTime ? QStringLiteral("&Date et heure :") : QStringLiteral("&Valeur :"), this),
                     "LValue");
    layout->addWidget(LValue, 0, 0);
    EValue = rgNamed(new QLineEdit(this), "EValue");
    // The whole part of a TDateTime counts days, so a value under 1 holds just a time: 0.5 shows
    // as noon without a date, 1.5 as a date and noon.
    EValue->setText(isDateTime ? (value >= 1 ? DateTimeToStr(value) : TimeToStr(value)) : FloatToStr(value));
    LValue->setBuddy(EValue);
    layout->addWidget(EValue, 0, 1);

    layout->addLayout(rgOkCancelButtons(this, kdbOk, kdbCancel, [this] { kdbOkClick(); }), 1, 0, 1, 2);
}

void TRGGraAxisRangeDialog::kdbOkClick()
{
    const QString text = EValue->text().trimmed();
    bool read = false;
    if (m_isDateTime) {
        TDateTime value = 0;
        // The second attempt accepts a time on its own, the form the constructor shows for values
        // under 1.
        read = TryStrToDateTime(text, value) || TryStrToTime(text, value);
        if (read)
            m_value = value;
    } else {
        long double value = 0;
        read = TryStrToFloat(text, value) && std::isfinite(double(value));
        if (read)
            m_value = double(value);
    }
    // On a failed read m_value still holds its former value, and the focus returns to the text for
    // correction.
    if (!read) {
        rgUserInterface().ShowMessage(m_isDateTime ? QStringLiteral("\"%1\" n'est pas une date et heure correcte.").arg(text)
                                                   : QStringLiteral("\"%1\" n'est pas un nombre correct.").arg(text),
                                      windowTitle(), TRGMessageKind::Error);
        EValue->setFocus();
        return;
    }
    SetModalResult(mrOk);
}

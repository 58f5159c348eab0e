#pragma once
// The axis increment dialog of the "Echelles" tab. A number axis takes a
// step of 0 or more (0: automatic). A date-time axis offers the standard
// steps while "Standard" is ticked, otherwise a length in days; OK gives
// the increment in days and the exact flag. Text that does not read keeps
// the dialog open with a message.
#include "reportg/charts/model/ChartDateTimeSteps.h"
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TKDButton;

class TRGGraAxisIncrementDialog : public TRGForm
{
    Q_OBJECT

public:
    // step: the standard step matching increment, dtNone when none does.
    TRGGraAxisIncrementDialog(QWidget *owner, const QString &title, bool isDateTime, bool exactDateTime,
                              double increment, TDateTimeStep step);

    bool IsDateTime() const { return m_isDateTime; }
    // After OK: what was entered.
    double Increment() const { return m_increment; }
    bool ExactDateTime() const { return m_exact; }

    QCheckBox *CBExact = nullptr;
    QComboBox *CBSteps = nullptr;
    QLabel *LIncrement = nullptr;
    QLineEdit *EIncrement = nullptr;
    TKDButton *kdbOk = nullptr;
    TKDButton *kdbCancel = nullptr;

private:
    void updateControls();
    void kdbOkClick();

    bool m_isDateTime;
    bool m_exact;
    double m_increment;
};

#pragma once
// The axis limit dialog of the "Echelles" tab: one value, a date and time
// on a date-time axis, else a number, typed with the user's settings. OK
// takes it only when it reads; otherwise a message says so and the dialog
// stays open.
#include "reportg/model/design/ui/TRGForm.h"

class QLabel;
class QLineEdit;
class TKDButton;

class TRGGraAxisRangeDialog : public TRGForm
{
    Q_OBJECT

public:
    // title: the window's caption ("Maximum" and the axis title).
    TRGGraAxisRangeDialog(QWidget *owner, const QString &title, bool isDateTime, double value);

    bool IsDateTime() const { return m_isDateTime; }
    // The value shown at first, then the one entered once OK is taken.
    double Value() const { return m_value; }

    QLabel *LValue = nullptr;
    QLineEdit *EValue = nullptr;
    TKDButton *kdbOk = nullptr;
    TKDButton *kdbCancel = nullptr;

private:
    void kdbOkClick();

    bool m_isDateTime;
    double m_value;
};

#pragma once
// The question asked before leaving a page whose values were changed:
// save, discard or stay.
#include <QDialog>

class TRGFormEditNextPage : public QDialog
{
    Q_OBJECT

public:
    // Modal results of the three buttons.
    enum Answer { Cancel = 2, Yes = 6, No = 7 };

    explicit TRGFormEditNextPage(QWidget *parent = nullptr);
    // Shows the form modally; Cancel when it is closed.
    static int Ask(QWidget *parent);
};

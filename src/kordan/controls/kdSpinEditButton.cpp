#include "kdSpinEditButton.h"

TKDSpinEditButton::TKDSpinEditButton(QWidget *parent) : TKDSpinButton(parent)
{
    // The edit keeps the focus: the button is only clicked.
    SetTabStop(false);
}

#pragma once
// The spin button that the framework edit places beside itself: its up and
// down clicks step the edit's value, and pressing it focuses the edit.
#include "kdSpin.h"

class TKDSpinEditButton : public TKDSpinButton
{
    Q_OBJECT

public:
    explicit TKDSpinEditButton(QWidget *parent = nullptr);
};

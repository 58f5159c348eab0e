#pragma once
// A control without a window of its own: it is drawn on its parent and
// holds no children. Among a parent's controls the graphic ones always lie
// behind the windowed ones.
#include "TControl.h"

class TGraphicControl : public TControl
{
    DECLARE_CLASS(TGraphicControl, TControl)
public:
    using TControl::TControl;
};

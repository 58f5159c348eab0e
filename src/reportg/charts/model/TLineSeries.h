#pragma once
// A line through the points, pointer hidden.
#include "TCustomSeries.h"

class TLineSeries : public TCustomSeries
{
    DECLARE_CLASS(TLineSeries, TCustomSeries)
public:
    explicit TLineSeries(TComponent *owner) : TCustomSeries(owner, false, false) {}

    void SetMonochromeStyle(int Index, TColor) override { LinePen()->SetStyle(MonochromeDashes(Index)); }
};

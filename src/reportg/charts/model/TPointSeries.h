/*
 * Builds on the line family with the pointer shown and the line pen hidden.
 */
#pragma once
// A pointer at each point, no line.
#include "TCustomSeries.h"

class TPointSeries : public TCustomSeries
{
    DECLARE_CLASS(TPointSeries, TCustomSeries)
public:
    explicit TPointSeries(TComponent *owner) : TCustomSeries(owner, false, true) { LinePen()->SetVisible(false); }

    // The remainder wraps Index round nine styles: 8 gives value 8, 9 gives 0 again and 10 gives
    // 1.
    void SetMonochromeStyle(int Index, TColor) override { Pointer()->SetStyle(TSeriesPointerStyle(Index % 9)); }
};

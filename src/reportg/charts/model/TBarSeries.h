#pragma once
// Vertical bars: X along the bottom, values up.
#include "TCustomBarSeries.h"

class TBarSeries : public TCustomBarSeries
{
    DECLARE_CLASS(TBarSeries, TCustomBarSeries)
public:
    explicit TBarSeries(TComponent *owner) : TCustomBarSeries(owner) {}

    void SetMonochromeStyle(int Index, TColor) override { BarBrush()->SetStyle(MonochromeHatch(Index)); }
};

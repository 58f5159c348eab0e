#pragma once
// Horizontal bars: the values lie along X, the points are ordered by Y.
#include "TCustomBarSeries.h"

class THorizBarSeries : public TCustomBarSeries
{
    DECLARE_CLASS(THorizBarSeries, TCustomBarSeries)
public:
    explicit THorizBarSeries(TComponent *owner) : TCustomBarSeries(owner)
    {
        XValues()->SetOrder(loNone);
        YValues()->SetOrder(loAscending);
    }

    bool YMandatory() const override { return false; }
};

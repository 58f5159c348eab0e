#pragma once
// Base of the chart's parts (axes, titles, legend, walls, marks ...): a
// value that tells its chart when it changes, in place of a repaint.
#include "ChartValueChange.h"
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

#include <functional>

class TChartPersistent : public TPersistent
{
    DECLARE_CLASS(TChartPersistent, TPersistent)
public:
    // Set by the holder; called once per setter that alters a value.
    std::function<void()> OnChange;

protected:
    void Changed()
    {
        if (OnChange)
            OnChange();
    }
    // Stores value and tells the holder, unless the member holds it already.
    template <class V>
    void change(V &member, const V &value)
    {
        if (storeIfChanged(member, value))
            Changed();
    }
};

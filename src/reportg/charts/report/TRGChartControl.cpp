/*
 * Passes the chart's changes on to the report chart that draws it. SetOwnerChart sets the back
 * link, ChartChanged uses it, and the destructor reports through it so that the report chart drops
 * its pointer.
 */
#include "TRGChartControl.h"

#include "TRGChart.h"

TRGChartControl::TRGChartControl(TComponent *owner) : TCustomChart(owner)
{
    SetColor(clWhite);
    SetBevelOuter(bvNone);
    SetBounds(-1, -1, 1, 1);
}

TRGChartControl::~TRGChartControl()
{
    if (m_ownerChart)
        m_ownerChart->chartControlGone(this);
}

void TRGChartControl::SetOwnerChart(TRGChart *chart)
{
    m_ownerChart = chart;
    if (chart && chart->FieldDescriptionForLegend())
        chart->installLegendHandler(true);
}

void TRGChartControl::ChartChanged()
{
    if (m_invalidating)
        return;
    m_invalidating = true;
    try {
        // While DrawChart runs, its temporary colour change must not invalidate the report chart;
        // OnChartChange is not held back by this.
        if (m_ownerChart && !m_ownerChart->isDrawing() &&
            !ComponentState().testFlag(csLoading) && !ComponentState().testFlag(csDestroying))
            m_ownerChart->Invalidate();
        if (OnChartChange && !ComponentState().testFlag(csLoading) && !ComponentState().testFlag(csDestroying))
            OnChartChange(this);
    } catch (...) {
        // Without this reset an exception from a handler would leave the flag set, and later
        // changes would be ignored.
        m_invalidating = false;
        throw;
    }
    m_invalidating = false;
}

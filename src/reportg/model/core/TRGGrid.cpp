/*
 * Holds the settings of the design grid and has the report redraw its structures when a visible
 * change is made. It also computes where the grid lines start inside a control.
 */
#include "TRGGrid.h"

#include "platform/component/IdentMap.h"
#include "TRGReport.h"
#include "reportg/model/base/RGOfClass.h"

#include <cmath>

void TRGGrid::PublishProperties(TPropertyPublisher<TRGGrid> &p)
{
    p.integer("Color", &TRGGrid::Color, &TRGGrid::SetColor).byDefault(clGray).writtenByName(ColorIdents());
    p.boolean("Show", &TRGGrid::Show, &TRGGrid::SetShow).byDefault(false);
    p.boolean("SnapTo", &TRGGrid::SnapTo, &TRGGrid::SetSnapTo).byDefault(false);
    p.floating("StepX", &TRGGrid::StepX, &TRGGrid::SetStepX);
    p.floating("StepY", &TRGGrid::StepY, &TRGGrid::SetStepY);
}

TRGGrid::TRGGrid(TRGReport *report) : m_report(report) {}

void TRGGrid::Assign(const TPersistent *source)
{
    const auto *other = rgOfClass<TRGGrid>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Fields are written directly and Show goes last through its setter, which gives the single
    // repaint. The owning report is not copied.
    m_color = other->m_color;
    m_snapTo = other->m_snapTo;
    m_stepX = other->m_stepX;
    m_stepY = other->m_stepY;
    SetShow(other->m_show);
}

void TRGGrid::repaintWhenShown()
{
    if (m_show && m_report)
        m_report->InvalidateStructures();
}

void TRGGrid::SetColor(TColor value)
{
    m_color = value;
    repaintWhenShown();
}

void TRGGrid::SetShow(bool value)
{
    m_show = value;
    // repaintWhenShown would do nothing once the grid is hidden, and the old lines would stay on
    // screen.
    if (m_report)
        m_report->InvalidateStructures();
}

void TRGGrid::SetStepX(long double value)
{
    if (value < 0 || value == m_stepX)
        return;
    m_stepX = value;
    repaintWhenShown();
}

void TRGGrid::SetStepY(long double value)
{
    if (value < 0 || value == m_stepY)
        return;
    m_stepY = value;
    repaintWhenShown();
}

TRGGridStart rgGridStart(int t, long double s)
{
    const int p = int(std::llround(s));
    if (t <= 0 || p <= 0)
        return {};
    if (t % p == 0)
        return {t / p, 0};
    const int line = t / p + 1;
    return {line, int(std::trunc(line * s)) - t};
}

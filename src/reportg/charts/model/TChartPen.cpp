/*
 * Adds a visibility flag to the pen, with a change notice of its own.
 */
#include "TChartPen.h"
#include "reportg/model/base/RGOfClass.h"

void TChartPen::PublishProperties(TPropertyPublisher<TChartPen> &p)
{
    p.boolean("Visible", &TChartPen::Visible, &TChartPen::SetVisible).byDefault(true);
}

void TChartPen::Assign(const TPersistent *source)
{
    if (const auto *pen = rgOfClass<TChartPen>(source))
        SetVisible(pen->Visible());
    // Runs for both kinds of source; a plain pen leaves visibility as it was.
    TPen::Assign(source);
}

void TChartPen::SetVisible(bool value)
{
    if (m_visible == value)
        return;
    m_visible = value;
    Changed();
}

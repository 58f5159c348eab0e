/*
 * Publishes the gradient's four properties and copies one gradient onto another through the
 * setters, so the holder hears once for each value that differs and not at all when the two are
 * equal.
 */
#include "TChartGradient.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TChartGradient::PublishProperties(TPropertyPublisher<TChartGradient> &p)
{
    // These defaults must match the member initialisers in the class, or a value omitted as
    // default would be read back changed.
    p.enumeration("Direction", &TChartGradient::Direction, &TChartGradient::SetDirection,
                  ChartIdentNames::GradientDirection())
        .byDefault(gdTopBottom);
    p.integer("EndColor", &TChartGradient::EndColor, &TChartGradient::SetEndColor)
        .byDefault(clYellow)
        .writtenByName(ColorIdents());
    p.integer("StartColor", &TChartGradient::StartColor, &TChartGradient::SetStartColor)
        .byDefault(clWhite)
        .writtenByName(ColorIdents());
    p.boolean("Visible", &TChartGradient::Visible, &TChartGradient::SetVisible).byDefault(false);
}

void TChartGradient::Assign(const TPersistent *source)
{
    const auto *gradient = rgOfClass<TChartGradient>(source);
    if (!gradient) {
        TChartPersistent::Assign(source);
        return;
    }
    SetDirection(gradient->m_direction);
    SetStartColor(gradient->m_startColor);
    SetEndColor(gradient->m_endColor);
    SetVisible(gradient->m_visible);
}

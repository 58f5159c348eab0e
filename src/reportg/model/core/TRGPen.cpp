/*
 * Streams, copies and measures a pen whose width carries a unit, signalling only a real change of
 * unit.
 */
#include "TRGPen.h"
#include "reportg/model/base/RGOfClass.h"

#include <cmath>

void TRGPen::PublishProperties(TPropertyPublisher<TRGPen> &p)
{
    p.enumeration("Units", &TRGPen::Units, &TRGPen::SetUnits, {"rguPixels", "rguHundredthCentimeters"})
        .byDefault(rguPixels);
}

void TRGPen::Assign(const TPersistent *source)
{
    TPen::Assign(source);
    if (const auto *pen = rgOfClass<TRGPen>(source))
        SetUnits(pen->Units());
}

void TRGPen::SetUnits(TRGUnits value)
{
    if (value == m_units)
        return;
    m_units = value;
    Changed();
}

int TRGPen::WidthOnCanvas(long double zoom, int pixelsPerInchY, TPenStyle style) const
{
    if (style != psSolid)
        return 1;
    if (m_units == rguPixels)
        return int(std::llround(zoom * Width()));
    // At 96 pixels per inch a width of 100 gives 100 / 100 / 2.54 x 96 = 37.8, so 38 pixels; zoom
    // plays no part here.
    return int(std::llround(Width() / 100.0L / 2.54L * pixelsPerInchY));
}

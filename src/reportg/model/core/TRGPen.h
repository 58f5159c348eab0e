#pragma once
// A pen whose width is read in pixels or in hundredths of a centimetre.
#include "reportg/model/base/RGReportTypes.h"
#include "platform/graphics/TPen.h"

class TRGPen : public TPen
{
    DECLARE_CLASS(TRGPen, TPen)
public:
    // Units, written when not rguPixels.
    static void PublishProperties(TPropertyPublisher<TRGPen> &p);

    // The pen's values, and Units from another TRGPen.
    void Assign(const TPersistent *source) override;

    TRGUnits Units() const { return m_units; }
    // A change is signalled (the owning shape repaints).
    void SetUnits(TRGUnits value);

    // The width on a canvas: in pixels round(zoom x width); in hundredths of
    // a centimetre round(width / 100 / 2.54 x pixelsPerInchY); 1 for any
    // style but solid.
    int WidthOnCanvas(long double zoom, int pixelsPerInchY) const { return WidthOnCanvas(zoom, pixelsPerInchY, Style()); }
    // The same for a pen drawn with style instead of its own.
    int WidthOnCanvas(long double zoom, int pixelsPerInchY, TPenStyle style) const;

private:
    TRGUnits m_units = rguPixels;
};

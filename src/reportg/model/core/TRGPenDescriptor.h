#pragma once
// The four values of a pen that line compression keeps with each recorded
// segment, so drawing code may change the canvas pen between segments.
// Ordered by width, then colour, then mode, then style.
#include "platform/graphics/TPen.h"

#include <compare>

class TRGPenDescriptor
{
public:
    int Width = 1;
    TColor Color = clBlack;
    TPenMode Mode = pmCopy;
    TPenStyle Style = psSolid;

    void Assign(const TRGPenDescriptor &source) { *this = source; }
    void Assign(const TPen &source);
    // Width, colour, mode and style, in that order.
    void AssignTo(TPen &dest) const;

    friend bool operator==(const TRGPenDescriptor &, const TRGPenDescriptor &) = default;
    friend std::strong_ordering operator<=>(const TRGPenDescriptor &a, const TRGPenDescriptor &b);
};

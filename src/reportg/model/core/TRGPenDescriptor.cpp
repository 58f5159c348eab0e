/*
 * Copies the four values from and to a pen and orders descriptors by them.
 */
#include "TRGPenDescriptor.h"

void TRGPenDescriptor::Assign(const TPen &source)
{
    Width = source.Width();
    Color = source.Color();
    Mode = source.Mode();
    Style = source.Style();
}

void TRGPenDescriptor::AssignTo(TPen &dest) const
{
    dest.SetWidth(Width);
    dest.SetColor(Color);
    dest.SetMode(Mode);
    dest.SetStyle(Style);
}

// The first differing value decides: width 1 sorts before width 2 whatever the colours, and mode
// and style compare by ordinal.
std::strong_ordering operator<=>(const TRGPenDescriptor &a, const TRGPenDescriptor &b)
{
    if (auto c = a.Width <=> b.Width; c != 0)
        return c;
    if (auto c = a.Color <=> b.Color; c != 0)
        return c;
    if (auto c = int(a.Mode) <=> int(b.Mode); c != 0)
        return c;
    return int(a.Style) <=> int(b.Style);
}

#pragma once
#include "TRGPenDescriptor.h"

#include <vector>

// The canvas unit's own line: the report control of the same name is a
// shape, so the segment lives in the unit's namespace.
namespace RGCanvas {

// A segment recorded by line compression, with the pen it was drawn with.
// Horizontal and vertical segments are what merging works on; their derived
// values (Angle, Offset, Start, End, Length) are the sort keys. Oblique
// segments get keys only so that they sort, and are never merged.
class TRGLine
{
public:
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    TRGPenDescriptor Pen;

    void AssignTo(TRGLine &dest) const { dest = *this; }

    bool isVertical() const { return X1 == X2; }
    bool isHorizontal() const { return Y1 == Y2 && X1 != X2; }
    // 0 vertical, pi/2 horizontal, else arcsin((Y2 - Y1) / Length).
    long double Angle() const;
    // Pixels covered along the line, both ends included.
    long double Length() const;
    // Position across the line: X2 for a vertical line, -Y2 for a
    // horizontal one.
    long double Offset() const;
    long double Start() const;
    long double End() const;
    // Moves the end of a horizontal or vertical line to round(value); an
    // oblique line raises Exception "TRGLine.SetY2v error".
    void SetEnd(long double value);
};

} // namespace RGCanvas

// The segments a canvas recorded for its current page, and their
// compression: sorted by pen, angle, offset and start, then collinear
// horizontal and vertical segments of one pen that touch or lie at most
// tolerance pixels apart are merged into one.
class TRGLines
{
public:
    int Count() const { return int(m_items.size()); }
    const RGCanvas::TRGLine &Items(int index) const { return m_items.at(size_t(index)); }
    const std::vector<RGCanvas::TRGLine> &items() const { return m_items; }
    RGCanvas::TRGLine &Add();
    void Add(const RGCanvas::TRGLine &line) { m_items.push_back(line); }
    void Clear() { m_items.clear(); }

    // Sorts in place (pen, Angle, Offset, Start, all ascending).
    void Sort();
    // Sorts, then returns the merged lines; a tolerance below 0 counts as 0.
    TRGLines Compress(int tolerance);

private:
    std::vector<RGCanvas::TRGLine> m_items;
};

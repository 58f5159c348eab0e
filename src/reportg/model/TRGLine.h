#pragma once
// A segment recorded by line compression, with the pen it was drawn with.
// Horizontal and vertical segments are what merging works on; their derived
// values (Angle, Offset, Start, End, Length) are the sort keys. Oblique
// segments get keys only so that they sort, and are never merged.
#include "TRGPenDescriptor.h"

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

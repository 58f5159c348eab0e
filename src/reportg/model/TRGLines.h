#pragma once
// The segments a canvas recorded for its current page, and their
// compression: sorted by pen, angle, offset and start, then collinear
// horizontal and vertical segments of one pen that touch or lie at most
// tolerance pixels apart are merged into one.
#include "TRGLine.h"

#include <vector>

class TRGLines
{
public:
    int Count() const { return int(m_items.size()); }
    const TRGLine &Items(int index) const { return m_items.at(size_t(index)); }
    const std::vector<TRGLine> &items() const { return m_items; }
    TRGLine &Add();
    void Add(const TRGLine &line) { m_items.push_back(line); }
    void Clear() { m_items.clear(); }

    // Sorts in place (pen, Angle, Offset, Start, all ascending).
    void Sort();
    // Sorts, then returns the merged lines; a tolerance below 0 counts as 0.
    TRGLines Compress(int tolerance);

private:
    std::vector<TRGLine> m_items;
};

#include "TRGLines.h"

#include <algorithm>

namespace {

bool lineLess(const TRGLine &a, const TRGLine &b)
{
    if (auto c = a.Pen <=> b.Pen; c != 0)
        return c < 0;
    const long double aa = a.Angle(), ba = b.Angle();
    if (aa != ba)
        return aa < ba;
    const long double ao = a.Offset(), bo = b.Offset();
    if (ao != bo)
        return ao < bo;
    return a.Start() < b.Start();
}

bool isStraight(const TRGLine &line)
{
    return line.isVertical() || line.isHorizontal();
}

} // namespace

TRGLine &TRGLines::Add()
{
    m_items.emplace_back();
    return m_items.back();
}

void TRGLines::Sort()
{
    // Stable, so that equal keys keep the order they were drawn in.
    std::stable_sort(m_items.begin(), m_items.end(), lineLess);
}

TRGLines TRGLines::Compress(int tolerance)
{
    const long double gap = std::max(tolerance, 0);
    Sort();
    TRGLines result;
    result.m_items.reserve(m_items.size());
    const TRGLine *merged = nullptr;
    TRGLine current;
    for (const TRGLine &line : m_items) {
        const bool extends = merged && isStraight(line) && isStraight(current) && line.Pen == current.Pen
                             && line.isVertical() == current.isVertical() && current.Offset() == line.Offset()
                             && line.Start() <= current.Start() + current.Length() + gap;
        if (extends) {
            if (current.End() < line.End())
                current.SetEnd(line.End());
            continue;
        }
        if (merged)
            result.Add(current);
        current = line;
        merged = &current;
    }
    if (merged)
        result.Add(current);
    return result;
}

#include "TRGLines.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// A line's sort keys, worked out once and packed into 32 bytes: comparing
// recomputes nothing and a page of segments sorts in cache. The pen packs
// in the descriptor's order (width, colour, mode, style), signed values
// biased so that they compare as unsigned. Offsets and starts of straight
// lines are whole pixels, exact in a float up to 16 million.
struct LineSortKey
{
    quint64 pen;
    quint32 penStyle;
    float angle;
    float offset;
    float start;
    qint32 index;

    explicit LineSortKey(const TRGLine &line, int i)
        : pen((quint64(quint32(line.Pen.Width) ^ 0x80000000u) << 32) | (quint32(line.Pen.Color) ^ 0x80000000u)),
          penStyle((quint32(line.Pen.Mode) << 8) | quint32(line.Pen.Style)), angle(float(line.Angle())),
          offset(float(line.Offset())), start(float(line.Start())), index(i)
    {
    }
};

// Pen, angle, offset, start; equal keys keep the order they were drawn in.
bool lineSortsBefore(const LineSortKey &a, const LineSortKey &b)
{
    if (a.pen != b.pen)
        return a.pen < b.pen;
    if (a.penStyle != b.penStyle)
        return a.penStyle < b.penStyle;
    if (a.angle != b.angle)
        return a.angle < b.angle;
    if (a.offset != b.offset)
        return a.offset < b.offset;
    if (a.start != b.start)
        return a.start < b.start;
    return a.index < b.index;
}

bool lineIsStraight(const TRGLine &line)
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
    std::vector<LineSortKey> keys;
    keys.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i)
        keys.emplace_back(m_items[i], int(i));
    std::sort(keys.begin(), keys.end(), lineSortsBefore);
    std::vector<TRGLine> sorted;
    sorted.reserve(m_items.size());
    for (const LineSortKey &key : keys)
        sorted.push_back(m_items[size_t(key.index)]);
    m_items = std::move(sorted);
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
        const bool extends = merged && lineIsStraight(line) && lineIsStraight(current) && line.Pen == current.Pen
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

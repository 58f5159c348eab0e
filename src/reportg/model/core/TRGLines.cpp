#include "TRGLines.h"

#include "platform/rtl/Exception.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace RGCanvas {

long double TRGLine::Length() const
{
    if (isVertical())
        return (long double)Y2 - Y1 + 1;
    if (isHorizontal())
        return (long double)X2 - X1 + 1;
    return std::hypot((long double)Y2 - Y1, (long double)X2 - X1) + 1;
}

long double TRGLine::Angle() const
{
    if (isVertical())
        return 0;
    if (isHorizontal())
        return std::numbers::pi_v<long double> / 2;
    return std::asin(((long double)Y2 - Y1) / Length());
}

long double TRGLine::Offset() const
{
    if (isVertical())
        return X2;
    if (isHorizontal())
        return -(long double)Y2;
    // Distance of the line's supporting line from the origin, along its
    // normal: a sort key only.
    const long double a = Angle();
    return X1 * std::sin(a) - Y1 * std::cos(a);
}

long double TRGLine::Start() const
{
    if (isVertical())
        return Y1;
    if (isHorizontal())
        return X1;
    const long double a = Angle();
    return X1 * std::cos(a) + Y1 * std::sin(a);
}

long double TRGLine::End() const
{
    if (isVertical())
        return Y2;
    if (isHorizontal())
        return X2;
    const long double a = Angle();
    return X2 * std::cos(a) + Y2 * std::sin(a);
}

void TRGLine::SetEnd(long double value)
{
    if (isVertical())
        Y2 = int(std::llrint(value));
    else if (isHorizontal())
        X2 = int(std::llrint(value));
    else
        throw Exception(QStringLiteral("TRGLine.SetY2v error"));
}

} // namespace RGCanvas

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

    explicit LineSortKey(const RGCanvas::TRGLine &line, int i)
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

bool lineIsStraight(const RGCanvas::TRGLine &line)
{
    return line.isVertical() || line.isHorizontal();
}

} // namespace

RGCanvas::TRGLine &TRGLines::Add()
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
    std::vector<RGCanvas::TRGLine> sorted;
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
    const RGCanvas::TRGLine *merged = nullptr;
    RGCanvas::TRGLine current;
    for (const RGCanvas::TRGLine &line : m_items) {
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

/*
 * Lists the lines of a laid-out document twice, by text position and by top, and answers from
 * these lists where lines stand and where a page can end. Position order finds the line holding a
 * character; top order serves bands and cuts, since the two differ once table cells stand side by
 * side. The index is a snapshot: after a new layout it has to be built again with fromDocument.
 */
#include "RGTextLineIndex.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Line tops and bottoms are fractional: closer than this is the same place.
constexpr double Tolerance = 0.01;

bool topOrder(const RGTextLineIndex::Line &a, const RGTextLineIndex::Line &b)
{
    // Compares exactly, without Tolerance: "nearly equal" is not transitive, and std::sort needs a
    // strict order. Equal tops go by position.
    return a.top < b.top || (a.top == b.top && a.position < b.position);
}

} // namespace

RGTextLineIndex::RGTextLineIndex(QList<Line> lines, int end) : m_end(end)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line &a, const Line &b) { return a.position < b.position; });
    m_byPosition = lines;
    m_byTop = std::move(lines);
    std::sort(m_byTop.begin(), m_byTop.end(), topOrder);
    // The line with the lowest top need not reach furthest down, as a tall line in a neighbouring
    // cell may end below it.
    for (const Line &line : m_byTop)
        m_bottom = std::max(m_bottom, line.bottom);
}

RGTextLineIndex RGTextLineIndex::fromDocument(const QTextDocument &document)
{
    QList<Line> lines;
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *blockLayout = block.layout();
        if (!blockLayout || !block.isVisible())
            continue;
        // The block's place in the document, frames and table cells included;
        // its lines are placed from there.
        const QPointF at = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const double top = at.y() + line.y();
            lines.append({top, top + line.height(), block.position() + line.textStart()});
        }
    }
    // characterCount includes the final paragraph end, so one less is the position after the last
    // character.
    return RGTextLineIndex(std::move(lines), document.characterCount() - 1);
}

double RGTextLineIndex::topOf(int position) const
{
    if (m_byPosition.isEmpty() || position >= m_end)
        return m_bottom;
    auto it = std::upper_bound(m_byPosition.begin(), m_byPosition.end(), position,
                               [](int p, const Line &line) { return p < line.position; });
    if (it == m_byPosition.begin())
        return m_byPosition.first().top;
    return std::prev(it)->top;
}

int RGTextLineIndex::firstPositionBetween(double top, double bottom) const
{
    int position = m_end;
    auto it = std::lower_bound(m_byTop.begin(), m_byTop.end(), top - Tolerance,
                               [](const Line &line, double y) { return line.top < y; });
    // Looks through the whole band, because a cell earlier in the text may have its line slightly
    // lower than a later cell's.
    for (; it != m_byTop.end() && it->top < bottom - Tolerance; ++it)
        position = std::min(position, it->position);
    return position;
}

int RGTextLineIndex::linesFrom(int position) const
{
    if (position >= m_end)
        return 0;
    const double top = topOf(position);
    const auto first = std::lower_bound(m_byTop.begin(), m_byTop.end(), top - Tolerance,
                                        [](const Line &line, double y) { return line.top < y; });
    // Counts by height, not by text order: in a row of two one-line cells, a position in the
    // second cell counts both lines.
    return int(m_byTop.end() - first);
}

int RGTextLineIndex::positionAfterLines(int position, int count) const
{
    if (position >= m_end)
        return m_end;
    if (count <= 0)
        return position;
    auto it = std::upper_bound(m_byPosition.begin(), m_byPosition.end(), position,
                               [](int p, const Line &line) { return p < line.position; });
    const qsizetype holding = it == m_byPosition.begin() ? 0 : (it - m_byPosition.begin()) - 1;
    const qsizetype target = holding + count;
    return target < m_byPosition.size() ? m_byPosition.at(target).position : m_end;
}

RGTextLineIndex::Cut RGTextLineIndex::cutFrom(int position, double height) const
{
    const double top = topOf(position);
    Cut cut{top, top, position};
    if (m_byTop.isEmpty() || position >= m_end || !(height > 0))
        return cut;
    const double limit = top + height + Tolerance;
    // Walking down the lines, a cut can go just above a line that no line
    // met so far reaches into.
    double reached = top;
    auto it = std::lower_bound(m_byTop.begin(), m_byTop.end(), top - Tolerance,
                               [](const Line &line, double y) { return line.top < y; });
    for (; it != m_byTop.end(); ++it) {
        if (it->top > top + Tolerance && it->top >= reached - Tolerance) {
            if (it->top > limit)
                return cut;
            cut.bottom = it->top;
            cut.next = it->position;
        }
        reached = std::max(reached, it->bottom);
        if (reached > limit)
            return cut;
    }
    cut.bottom = reached;
    cut.next = m_end;
    return cut;
}

// Where a page cuts the lines of a laid-out text: whole lines only, lines
// side by side in table cells cut only where none crosses, and the position
// the next page goes on from.
#include "reportg/model/text/RGTextLineIndex.h"

#include <gtest/gtest.h>

namespace {

using Line = RGTextLineIndex::Line;

// Three paragraph lines of 10 pixels; characters 0-4, 5-9, 10-14.
RGTextLineIndex lineIndexOfParagraph()
{
    return RGTextLineIndex({{0, 10, 0}, {10, 20, 5}, {20, 30, 10}}, 15);
}

// A table row: cell A of three lines (characters 0-9), cell B of two
// (10-19) beside it, then a paragraph (20-24).
RGTextLineIndex lineIndexOfTableRow(double cellBLineHeight)
{
    return RGTextLineIndex({{0, 10, 0},
                            {10, 20, 3},
                            {20, 30, 6},
                            {0, cellBLineHeight, 10},
                            {cellBLineHeight, 2 * cellBLineHeight, 13},
                            {30, 40, 20}},
                           25);
}

TEST(RGTextLineIndex, PageCuts)
{
    const struct
    {
        const char *what;
        RGTextLineIndex lines;
        int position;
        double height;
        RGTextLineIndex::Cut cut;
    } cases[] = {
        {"two lines of three", lineIndexOfParagraph(), 0, 25, {0, 20, 10}},
        {"the rest, to the end", lineIndexOfParagraph(), 10, 25, {20, 30, 15}},
        {"everything at once", lineIndexOfParagraph(), 0, 30, {0, 30, 15}},
        {"from inside a line: the line whole", lineIndexOfParagraph(), 7, 10, {10, 20, 10}},
        {"shorter than a line: nothing", lineIndexOfParagraph(), 5, 9, {10, 10, 5}},
        {"no height", lineIndexOfParagraph(), 0, 0, {0, 0, 0}},
        {"at the end", lineIndexOfParagraph(), 15, 50, {30, 30, 15}},
        {"inside a table row, cells aligned", lineIndexOfTableRow(10), 0, 25, {0, 20, 6}},
        // Cell A's last line and the paragraph; cell B was drawn whole.
        {"the row's rest", lineIndexOfTableRow(10), 6, 25, {20, 40, 25}},
        {"cells whose lines interlock: no clean cut", lineIndexOfTableRow(15), 0, 25, {0, 0, 0}},
        {"interlocking cells fit whole", lineIndexOfTableRow(15), 0, 30, {0, 30, 20}},
        {"empty", RGTextLineIndex(), 0, 100, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const RGTextLineIndex::Cut cut = c.lines.cutFrom(c.position, c.height);
        EXPECT_DOUBLE_EQ(cut.top, c.cut.top);
        EXPECT_DOUBLE_EQ(cut.bottom, c.cut.bottom);
        EXPECT_EQ(cut.next, c.cut.next);
    }
}

TEST(RGTextLineIndex, PagesFollowOneAnotherWithNothingLostOrRepeated)
{
    // Page by page, 12 pixels each: every line drawn on exactly one page.
    for (const RGTextLineIndex &lines : {lineIndexOfParagraph(), lineIndexOfTableRow(10)}) {
        int position = 0;
        double drawnTo = 0;
        for (int page = 0; position < lines.end() && page < 10; ++page) {
            const RGTextLineIndex::Cut cut = lines.cutFrom(position, 12);
            ASSERT_GT(cut.bottom, cut.top) << "page " << page;
            EXPECT_DOUBLE_EQ(cut.top, drawnTo) << "page " << page;
            EXPECT_GT(cut.next, position) << "page " << page;
            drawnTo = cut.bottom;
            position = cut.next;
        }
        EXPECT_EQ(position, lines.end());
        EXPECT_DOUBLE_EQ(drawnTo, lines.bottom());
    }
}

TEST(RGTextLineIndex, LinesAndPositions)
{
    const RGTextLineIndex lines = lineIndexOfParagraph();
    EXPECT_EQ(lines.linesFrom(0), 3);
    EXPECT_EQ(lines.linesFrom(7), 2);
    EXPECT_EQ(lines.linesFrom(15), 0);
    EXPECT_EQ(lines.positionAfterLines(0, 2), 10);
    EXPECT_EQ(lines.positionAfterLines(7, 1), 10);
    EXPECT_EQ(lines.positionAfterLines(5, 5), 15);
    EXPECT_EQ(lines.positionAfterLines(5, 0), 5);
    EXPECT_DOUBLE_EQ(lines.topOf(12), 20);
    EXPECT_DOUBLE_EQ(lines.topOf(15), 30);
}

} // namespace

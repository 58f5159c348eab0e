/*
 * Checks the rectangle of an input grid and the number of rows that fit in a given room, first
 * each by its own table, then one against the other. The last test feeds the counted rows back
 * into the rectangle, so a change to the row step or borders in one function alone can show up
 * there.
 */
#include "reportg/engine/RGEditAreaGeometry.h"

#include <gtest/gtest.h>

namespace {

// Four rows of 17 under titles 20 high, at (50, 100), 200 wide.
RGInputGridInput gridAt(bool titlesHidden, int marginLeft = -1, int marginTop = -1, int rowCount = 4)
{
    RGInputGridInput input;
    input.FirstLeft = 50;
    input.ArrayTop = 100;
    input.MarginLeft = marginLeft;
    input.MarginTop = marginTop;
    // The waste counts only when a report margin is set: left is 50 - 2 = 48 without one, and 50 +
    // 30 - 12 - 2 = 66 with a margin of 30.
    input.LeftWaste = 12;
    input.TopWaste = 15;
    input.GridWidth = 200;
    input.RowCount = rowCount;
    input.GridRowHeight = 17;
    input.TitleHeight = 20;
    input.TitlesHidden = titlesHidden;
    return input;
}

TEST(RGInputGridGeometry, GridRectangle)
{
    // Each row of 17 adds 15 to the height, on a base of 3 with titles hidden or 26 with titles of
    // 20 shown: four rows give 60 + 26 = 86.
    const struct
    {
        const char *name;
        RGInputGridInput input;
        QRect expected;
    } cases[] = {
        {"titles shown, printer margins", gridAt(false), QRect(48, 98, 200, 86)},
        {"titles hidden, printer margins", gridAt(true), QRect(48, 98, 200, 63)},
        {"report margins move it", gridAt(false, 30, 40), QRect(66, 123, 200, 86)},
        {"left margin only", gridAt(true, 30, -1), QRect(66, 98, 200, 63)},
        {"no rows counts two", gridAt(true, -1, -1, 0), QRect(48, 98, 200, 33)},
        {"one row counts two", gridAt(false, -1, -1, 1), QRect(48, 98, 200, 56)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rgInputGridRect(c.input), c.expected) << c.name;
}

TEST(RGInputGridGeometry, DisplayCountFromRoomLeft)
{
    // The same sums run backwards and round down: (100 - 3) / 15 gives 6 and (100 - 26) / 15 gives
    // 4. A row height of 2 would make the step 0; the expected 7 is 10 - 3 with a step of 1.
    const struct
    {
        const char *name;
        int room;
        int rowHeight;
        int titleHeight;
        bool hidden;
        int expected;
    } cases[] = {
        {"titles hidden", 100, 17, 20, true, 6},
        {"titles shown", 100, 17, 20, false, 4},
        {"just one row", 18, 17, 0, true, 1},
        {"no room for a row", 17, 17, 0, true, 0},
        {"room below the titles' own height", 10, 17, 20, false, 0},
        {"negative room", -40, 17, 20, false, 0},
        {"degenerate row height", 10, 2, 0, true, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rgInputGridDisplayCount(c.room, c.rowHeight, c.titleHeight, c.hidden), c.expected) << c.name;
}

TEST(RGInputGridGeometry, CountedRowsFillTheRectangle)
{
    // The rows derived from the room give a grid no taller than the room.
    for (int room = 40; room < 400; room += 7)
        for (bool hidden : {false, true}) {
            RGInputGridInput input = gridAt(hidden);
            input.RowCount = rgInputGridDisplayCount(room, input.GridRowHeight, input.TitleHeight, hidden);
            // The rectangle counts at least two rows, so smaller counts cannot be compared: room
            // 54 with titles holds one row, yet its rectangle is 56 high.
            if (input.RowCount >= 2) {
                EXPECT_LE(rgInputGridRect(input).height(), room) << room << hidden;
            }
        }
}

} // namespace

/*
 * Checks where edit areas are placed and how much of a field fits in the room left, using tables
 * of plain numbers with no printer or widget. fieldAt gives both placement tests the same base
 * field, and each row varies a few of its arguments. The fit table stands apart and deals in
 * heights only.
 */
#include "reportg/engine/RGEditAreaGeometry.h"

#include <gtest/gtest.h>

namespace {

struct EditAreaCase
{
    const char *name;
    RGEditAreaInput input;
    QRect expected;
};

// A field 100 x 20 at X 30 on a page line 50 below a structure at 200.
RGEditAreaInput fieldAt(bool keepSize, int marginLeft = -1, int marginTop = -1, int leftWaste = 0, int topWaste = 0,
                        int offsetX = 0)
{
    RGEditAreaInput input;
    input.X = 30;
    input.OffsetX = offsetX;
    input.PageTop = 200;
    input.Line = 50;
    input.DesignWidth = 100;
    input.DesignHeight = 20;
    input.KeepSize = keepSize;
    // -1 means the report sets no margin, while 0 is a real margin that still shuts out the
    // printer's waste.
    input.MarginLeft = marginLeft;
    input.MarginTop = marginTop;
    input.LeftWaste = leftWaste;
    input.TopWaste = topWaste;
    return input;
}

TEST(RGEditAreaGeometry, FieldEditAreas)
{
    // The ungrown corner is X 30 and Y 200 + 50 = 250. Each axis settles its margin on its own:
    // with only a left margin, X is 29 + 40 = 69 while Y still takes the waste, 250 + 9 = 259.
    const EditAreaCase cases[] = {
        {"grown 8 each way, 5 left and 4 up", fieldAt(false), QRect(25, 246, 108, 28)},
        {"KeepSize: 2 taller, 1 left", fieldAt(true), QRect(29, 250, 100, 22)},
        {"the label column moves it", fieldAt(false, -1, -1, 0, 0, 300), QRect(325, 246, 108, 28)},
        // Without report margins only the unprintable margins are added.
        {"printer margins", fieldAt(false, -1, -1, 12, 9), QRect(37, 255, 108, 28)},
        // With report margins the waste cancels out: the margin itself moves it.
        {"report margins replace the waste", fieldAt(false, 40, 60, 12, 9), QRect(65, 306, 108, 28)},
        {"left margin only", fieldAt(true, 40, -1, 12, 9), QRect(69, 259, 100, 22)},
        {"a margin of 0 counts", fieldAt(true, 0, 0, 12, 9), QRect(29, 250, 100, 22)},
    };
    for (const EditAreaCase &c : cases)
        EXPECT_EQ(rgFieldEditArea(c.input), c.expected) << c.name;
}

TEST(RGEditAreaGeometry, ControlEditAreasIgnoreTheReportMargins)
{
    // In the last row X is 30 + offset 5 + waste 12 = 47, and Y is 250 + waste 9 = 259.
    const EditAreaCase cases[] = {
        {"design rectangle", fieldAt(false), QRect(30, 250, 100, 20)},
        {"KeepSize changes nothing", fieldAt(true), QRect(30, 250, 100, 20)},
        {"waste added, margins not", fieldAt(false, 40, 60, 12, 9, 5), QRect(47, 259, 100, 20)},
    };
    for (const EditAreaCase &c : cases)
        EXPECT_EQ(rgControlEditArea(c.input), c.expected) << c.name;
}

struct FitCase
{
    const char *name;
    // Measured from the top of the field, so it includes the part already printed: room 125 with
    // 60 printed leaves 65 for new lines.
    int room;
    int printed;
    int lineHeight;
    bool exact;
    bool placeAnyway;
    int height;
    // The total height printed so far, not the height added. A result equal to printed therefore
    // means that nothing new goes out.
    int expected;
};

TEST(RGEditAreaGeometry, FieldFit)
{
    // Room 125, printed 60 and lines of 10: the 65 left hold six whole lines, so the total is 60 +
    // 60 = 120. With room 68 only 8 are left, and placeAnyway still adds one line, giving 70.
    const FitCase cases[] = {
        {"whole lines only", 65, 0, 10, false, false, 100, 60},
        {"exact room for rich text", 65, 0, 10, true, false, 100, 65},
        {"room counts what was printed", 65 + 60, 60, 10, false, false, 200, 120},
        {"second page of a split", 60 + 40, 60, 10, false, false, 200, 100},
        {"no line fits: nothing new", 8, 0, 10, false, false, 100, 0},
        // The guard: a fresh area cannot grow, so one line goes out anyway.
        {"no line fits in a fresh area: one line", 8, 0, 10, false, true, 100, 10},
        {"continuing, no line fits in a fresh area", 68, 60, 10, false, true, 100, 70},
        {"rich text without room in a fresh area: all of it", 0, 0, 10, true, true, 100, 100},
        // A font that gives lines no height: cut at the room, never divided by.
        {"line height 0", 65, 0, 0, false, false, 100, 65},
        {"line height 0, no room, fresh area", 0, 0, 0, false, true, 100, 100},
        {"negative line height", 65, 0, -3, false, false, 100, 65},
        {"never beyond the field", 500, 0, 10, false, true, 30, 30},
    };
    for (const FitCase &c : cases)
        EXPECT_EQ(rgFieldFit(c.room, c.printed, c.lineHeight, c.exact, c.placeAnyway, c.height), c.expected) << c.name;
}

} // namespace

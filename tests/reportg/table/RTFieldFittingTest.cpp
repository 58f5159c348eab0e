// Fitting a caption or value beside the other fields of its group.
#include "reportg/table/RTFieldFitting.h"

#include <gtest/gtest.h>

namespace {

TEST(RTFieldFitting, ShrinksFromTheRightUntilClearThenKeepsAGap)
{
    struct Case
    {
        QRect field;
        QList<QRect> others;
        bool valueField;
        bool removed;
        bool shrunk;
        int width;
        const char *why;
    };
    const QRect caption(3, 3, 100, 16);
    const Case cases[] = {
        {caption, {}, false, false, false, 100, "nothing beside it"},
        {caption, {QRect(200, 3, 50, 16)}, false, false, false, 100, "the other field is clear of it"},
        {caption, {QRect(3, 30, 50, 16)}, false, false, false, 100, "the other field is below it"},
        // Clear at width 57 (right edge 59 < 60), then 6 pixels of gap.
        {caption, {QRect(60, 3, 50, 16)}, false, false, true, 51, "meets a field at x 60"},
        {caption, {QRect(60, 3, 50, 16)}, true, false, true, 51, "a value field fits the same way"},
        // Clear at width 7: under 8, a caption keeps 1 pixel.
        {caption, {QRect(10, 3, 50, 16)}, false, false, true, 1, "room for under 8 pixels"},
        {caption, {QRect(10, 3, 50, 16)}, true, true, true, 0, "a value field with under 8 pixels goes"},
        {caption, {QRect(0, 0, 300, 40)}, false, true, true, 0, "covered from its left edge: nothing is left"},
        // 57 - 6 = 51 after the first, then clear of the second at 37 - 6.
        {caption, {QRect(60, 3, 50, 16), QRect(40, 10, 5, 5)}, false, false, true, 31, "two fields in turn"},
    };
    for (const Case &c : cases) {
        const RTFieldFitting fitting = RTFieldFitting::fit(c.field, c.others, c.valueField);
        EXPECT_EQ(fitting.removed, c.removed) << c.why;
        EXPECT_EQ(fitting.shrunk, c.shrunk) << c.why;
        EXPECT_EQ(fitting.width, c.width) << c.why;
    }
}

} // namespace

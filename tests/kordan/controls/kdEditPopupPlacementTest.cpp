#include "kordan/controls/kdEditPopupPlacement.h"

#include <gtest/gtest.h>

TEST(kdEditPopupPlacement, UnderAboveOrRightAligned)
{
    const QRect screen(0, 0, 1000, 800);
    struct Case
    {
        const char *what;
        QRect edit;
        QSize popup;
        QPoint at;
    };
    const Case cases[] = {
        {"under, left edges aligned", {100, 100, 120, 20}, {67, 93}, {100, 120}},
        {"ends exactly 25 pixels above the bottom", {100, 500, 120, 20}, {67, 255}, {100, 520}},
        {"one pixel closer goes above", {100, 500, 120, 20}, {67, 256}, {100, 244}},
        {"past the right edge: right-aligned", {900, 100, 80, 20}, {200, 93}, {780, 120}},
        {"both", {900, 760, 80, 20}, {200, 93}, {780, 667}},
        {"ends on the right edge: stays", {800, 100, 80, 20}, {200, 93}, {800, 120}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdPopupPosition(c.edit, c.popup, screen), c.at) << c.what;
}

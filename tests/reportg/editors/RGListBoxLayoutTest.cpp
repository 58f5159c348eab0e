// Where the list-box editor places its code, wording and button, by display
// mode and alignment, as a table (panel 200 wide, code 30 and wording 60
// pixels of text unless said).
#include "reportg/editors/RGListBoxLayout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase
{
    const char *why;
    TRGDisplayGeneration mode;
    TAlignment alignment;
    int panel;
    int code;
    int label;
    TRGListBoxPlacement expected;
};

TEST(RGListBoxLayoutTest, PlacesLabelsAndButtonByModeAndAlignment)
{
    // {CodeVisible, LabelVisible, CodeLeft, CodeWidth, ButtonLeft, ButtonWidth, LabelLeft, LabelWidth}
    const LayoutCase cases[] = {
        {"all, left: code, button, wording 22 after the code", rgdgAll, taLeftJustify, 200, 30, 60,
         {true, true, 0, 32, 32, 20, 54, 148}},
        {"all, right: the content (90 + 18) ends at the edge", rgdgAll, taRightJustify, 200, 30, 60,
         {true, true, 92, 32, 124, 20, 146, 56}},
        {"all, centred: half the free room before", rgdgAll, taCenter, 200, 30, 60,
         {true, true, 46, 32, 78, 20, 100, 102}},
        {"all, a code wider than the panel leaves room for the button only", rgdgAll, taLeftJustify, 200, 300, 60,
         {true, true, 0, 180, 180, 20, 202, 0}},
        {"code, left: the code takes all but the button", rgdgCode, taLeftJustify, 200, 30, 60,
         {true, false, 0, 178, 178, 20, 0, 0}},
        {"code, right", rgdgCode, taRightJustify, 200, 30, 60, {true, false, 152, 26, 178, 20, 0, 0}},
        {"wording, left: the button first", rgdgWording, taLeftJustify, 200, 30, 60,
         {false, true, 0, 0, 0, 20, 22, 180}},
        {"wording, centred", rgdgWording, taCenter, 200, 30, 60, {false, true, 0, 0, 61, 20, 83, 119}},
        // Not the plain rule: a right offset below 0 would hide the code
        // left of the panel; it starts at the left edge instead.
        {"content wider than the panel, right: from the left edge", rgdgAll, taRightJustify, 100, 80, 60,
         {true, true, 0, 80, 80, 20, 102, 0}},
        {"a panel narrower than the button: no negative width", rgdgCode, taLeftJustify, 10, 30, 60,
         {true, false, 0, 0, 0, 20, 0, 0}},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.why);
        const TRGListBoxPlacement p = rgListBoxLayout(c.mode, c.alignment, c.panel, c.code, c.label);
        const TRGListBoxPlacement &e = c.expected;
        EXPECT_EQ(p.CodeVisible, e.CodeVisible);
        EXPECT_EQ(p.LabelVisible, e.LabelVisible);
        if (e.CodeVisible) {
            EXPECT_EQ(p.CodeLeft, e.CodeLeft);
            EXPECT_EQ(p.CodeWidth, e.CodeWidth);
        }
        EXPECT_EQ(p.ButtonLeft, e.ButtonLeft);
        EXPECT_EQ(p.ButtonWidth, e.ButtonWidth);
        if (e.LabelVisible) {
            EXPECT_EQ(p.LabelLeft, e.LabelLeft);
            EXPECT_EQ(p.LabelWidth, e.LabelWidth);
        }
    }
}

} // namespace

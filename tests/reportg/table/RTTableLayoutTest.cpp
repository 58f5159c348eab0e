// The layout quantities of a table, worked out by hand with every letter 7
// pixels wide and every line 16 high: a column of n letters is 7n wide, a
// row 16 + 6 = 22 high.
#include "BuilderFixtures.h"

#include "reportg/table/RTTableLayout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using rttest::BuilderHost;

// One table to lay out. setUp fills a new builder, and the thirteen expected numbers are compared
// in one go with what RTTableLayout computes.
struct LayoutCase
{
    // Printed when the case fails, since the arrays alone do not tell which table was built.
    const char *name;
    // A std::function, so that a case can name threeColumns directly or pass a lambda that calls
    // it first and then changes one setting.
    std::function<void(BuilderHost &)> setUp;
    // tableWidth, titleRowHeight, underTitleHeight, dataRowHeight, labelWidth,
    // stackedLineCount, takeBackHeight, titleBandHeight, highGroupHeightSum,
    // groupHeightSum, tableFootHeight, documentFootHeight, tableHeight
    std::array<int, 13> expected;
    // Index of the column that the stacked ones hang under. The flat cases leave it out and so
    // expect -1; the stacked ones give 0, their first column.
    int anchorColumn = -1;
};

// The order here must match that of LayoutCase::expected. The array carries no names, so two
// quantities exchanged in one place would compare the wrong pairs.
std::array<int, 13> quantitiesOf(const RTTableLayout &l)
{
    return {l.tableWidth,       l.titleRowHeight,     l.underTitleHeight, l.dataRowHeight,  l.labelWidth,
            l.stackedLineCount, l.takeBackHeight,     l.titleBandHeight,  l.highGroupHeightSum,
            l.groupHeightSum,   l.tableFootHeight,    l.documentFootHeight, l.tableHeight};
}

// Three visible columns of 10, 5 and 8 letters: 70 + 35 + 56 = 161 pixels.
void threeColumns(BuilderHost &h)
{
    // The order matters to the cases built on this: TableColumn(0) is CODE, on which the groups
    // break, and TableColumn(1) is QTE, which receives the under-title.
    h.addColumn(QStringLiteral("CODE"), 10);
    h.addColumn(QStringLiteral("QTE"), 5);
    h.addColumn(QStringLiteral("PRIX"), 8);
}

// The last number is the sum of the bands. Flat: title band 22 + data row 22 + table foot 2 = 46.
// Groups add groupHeightSum (22 + 22 + 44 + 2 = 90) and a document foot adds 22 (68). In the
// stacked cases the lines replace the data row: 22 + 3 * 22 + 2 = 90.
TEST(RTTableLayout, QuantitiesForEachKindOfTable)
{
    // Most cases change one setting of the same three columns, so that the numbers differing from
    // the first case show what that setting does.
    const LayoutCase cases[] = {
        {"flat with titles", threeColumns, {161, 22, 0, 22, 0, 0, 0, 22, 0, 0, 2, 0, 46}},
        {"flat without DrawTitle: a 2-pixel title band",
         [](BuilderHost &h) {
             // titleRowHeight stays 22 although no title is drawn; just the title band drops to 2,
             // giving 2 + 22 + 2 = 26.
             threeColumns(h);
             h.builder->SetDrawTitle(false);
         },
         {161, 22, 0, 22, 0, 0, 0, 2, 0, 0, 2, 0, 26}},
        {"an invisible column counts nowhere",
         [](BuilderHost &h) {
             // Were the hidden column counted, its 30 letters would add 210 pixels to the width.
             threeColumns(h);
             h.addColumn(QStringLiteral("CACHE"), 30, false);
         },
         {161, 22, 0, 22, 0, 0, 0, 22, 0, 0, 2, 0, 46}},
        {"under-titles add their row to the flat title band",
         [](BuilderHost &h) {
             // One column with an under-title is enough to add the row of 22 for the whole table:
             // 22 + 22 = 44.
             threeColumns(h);
             h.builder->TableColumn(1)->SetUnderTitle(QStringLiteral("Unité"));
         },
         // label width: 5 letters + 6 = 41, unused in the flat layout
         {161, 22, 22, 22, 41, 0, 0, 44, 0, 0, 2, 0, 68}},
        {"take-back reserves 20 pixels in the title band",
         [](BuilderHost &h) {
             threeColumns(h);
             h.builder->SetHighPageTakeBackSortField(true);
         },
         {161, 22, 0, 22, 0, 0, 20, 42, 0, 0, 2, 0, 66}},
        {"a high and a low group, one caption high each",
         [](BuilderHost &h) {
             // The high group alone enters highGroupHeightSum (22), while groupHeightSum takes
             // both (44).
             threeColumns(h);
             h.addGroup(rtgtHighGroup, h.builder->TableColumn(0), QStringLiteral("Code"));
             h.addGroup(rtgtLowGroup, h.builder->TableColumn(0), QStringLiteral("Code"));
         },
         {161, 22, 0, 22, 0, 0, 0, 22, 22, 44, 2, 0, 90}},
        {"a document foot caption adds a foot row",
         [](BuilderHost &h) {
             threeColumns(h);
             h.builder->SetLowDocCaption(QStringLiteral("Total"));
         },
         {161, 22, 0, 22, 0, 0, 0, 22, 0, 0, 2, 22, 68}},
        {"a blank document foot caption adds nothing",
         [](BuilderHost &h) {
             // Three spaces, not an empty string: the caption is judged by its visible text.
             threeColumns(h);
             h.builder->SetLowDocCaption(QStringLiteral("   "));
         },
         {161, 22, 0, 22, 0, 0, 0, 22, 0, 0, 2, 0, 46}},
        {"without the data row",
         [](BuilderHost &h) {
             // dataRowHeight is still reported as 22; it is the table height that leaves it out,
             // 22 + 2 = 24.
             threeColumns(h);
             h.builder->SetDisplayTableLine(false);
         },
         {161, 22, 0, 22, 0, 0, 0, 22, 0, 0, 2, 0, 24}},
        {"no visible column",
         [](BuilderHost &h) { h.addColumn(QStringLiteral("CACHE"), 8, false); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2}},
        {"stacked: two values under the first, labelled",
         [](BuilderHost &h) {
             // CODE is the anchor, PRIX and REMISE go under it and QTE stands beside it. The 56
             // pixels of REMISE add nothing to the width, as stacked columns share the anchor's
             // place.
             h.addColumn(QStringLiteral("CODE"), 10);
             TRTBuilderTableData *price = h.addColumn(QStringLiteral("PRIX"), 5);
             price->SetFieldUnderField(true);
             price->SetUnderTitle(QStringLiteral("Prix"));
             h.addColumn(QStringLiteral("REMISE"), 8)->SetFieldUnderField(true);
             h.addColumn(QStringLiteral("QTE"), 4);
         },
         // width 70 + 28 + label 34; three lines of 22 under a 22 title band
         {132, 22, 22, 22, 34, 3, 0, 22, 0, 0, 2, 0, 90},
         0},
        {"stacked without under-titles: no label, rows of no height",
         [](BuilderHost &h) {
             // A stacked line takes the height of the under-title row. With no under-title that is
             // 0, so two lines add nothing and 22 + 2 = 24 remains.
             h.addColumn(QStringLiteral("CODE"), 10);
             h.addColumn(QStringLiteral("PRIX"), 5)->SetFieldUnderField(true);
         },
         {70, 22, 0, 22, 0, 2, 0, 22, 0, 0, 2, 0, 24},
         0},
        {"stacked, anchor past an invisible column",
         [](BuilderHost &h) {
             // The hidden column between the anchor and the stacked one breaks neither the link
             // nor the count of two lines. The label is one letter: 7 + 6 = 13.
             h.addColumn(QStringLiteral("CODE"), 10);
             h.addColumn(QStringLiteral("CACHE"), 3, false);
             TRTBuilderTableData *price = h.addColumn(QStringLiteral("PRIX"), 5);
             price->SetFieldUnderField(true);
             price->SetUnderTitle(QStringLiteral("P"));
         },
         {70 + 13, 22, 22, 22, 13, 2, 0, 22, 0, 0, 2, 0, 68},
         0},
    };
    for (const LayoutCase &c : cases) {
        // A new host for each case, built only after the previous one is gone: its destructor
        // removes the shared text measurer, so two hosts alive together would leave the second
        // without one.
        BuilderHost host;
        c.setUp(host);
        const RTTableLayout layout = RTTableLayout::compute(*host.builder);
        EXPECT_EQ(quantitiesOf(layout), c.expected) << c.name;
        EXPECT_EQ(layout.anchorColumn, c.anchorColumn) << c.name;
    }
}

// The margin counts on both sides: at the left, 20 cm less twice 1 cm leaves 18 cm, or 680 pixels.
// A left edge that would be negative is brought to 0 and reported as an overflow.
TEST(RTTableLayout, LeftEdgeForEachAlignment)
{
    struct Case
    {
        TRTAlignment alignment;
        // Width of the single column: 23 letters make 161 pixels and 120 make 840.
        int letters;
        int leftEdge;
        // Can be true while leftEdge is still the margin: a left-aligned table that is too wide
        // keeps its place.
        bool overflows;
        const char *why;
    };
    // DesignWidth 20 cm = 756 pixels, Margin 1 cm = 38 pixels.
    const Case cases[] = {
        {rtaLeftAlign, 23, 38, false, "the margin"},
        {rtaCenter, 23, 378 - 80, false, "half the page less half of 161"},
        {rtaRightAlign, 23, 718 - 161, false, "the page less the margin and the table"},
        {rtaCenter, 120, 0, true, "840 pixels centred would start at -42"},
        {rtaRightAlign, 120, 0, true, "840 pixels at the right would start at -122"},
        {rtaLeftAlign, 98, 38, true, "686 pixels exceed 18 cm (680)"},
        {rtaLeftAlign, 97, 38, false, "679 pixels fit"},
    };
    for (const Case &c : cases) {
        BuilderHost host;
        // The default margin is 0, which would hide the difference between the page width and the
        // room left for the table.
        host.builder->SetMargin(1.0L);
        host.builder->SetAlignment(c.alignment);
        host.addColumn(QStringLiteral("A"), c.letters);
        const RTTableLayout layout = RTTableLayout::compute(*host.builder);
        EXPECT_EQ(layout.leftEdge, c.leftEdge) << c.why;
        EXPECT_EQ(layout.widthOverflows, c.overflows) << c.why;
    }
}

TEST(RTTableLayout, WrappedTitlesSpanTheColumnsThatShareThem)
{
    BuilderHost host;
    // Wrapping is what lets the title row grow past one line.
    host.builder->SetTitleWordWrap(true);
    TRTBuilderTableData *first = host.addColumn(QStringLiteral("A"), 4);
    // Thirteen characters, 91 pixels. "deux" (28) and "trois" (35) are wider than the 22 pixels
    // available, yet each takes a single line.
    first->SetTitle(QStringLiteral("Un deux trois"));
    // Alone, 28 - 6 = 22 pixels: one word a line, three lines of 16.
    EXPECT_EQ(RTTableLayout::compute(*host.builder).titleRowHeight, 3 * 16 + 6);
    // Shared with a column of 10 letters, 98 - 6 = 92 pixels hold the
    // whole title (91) on one line.
    host.addColumn(QStringLiteral("B"), 10)->SetPreviousTitle(true);
    // One line again: 16 + 6 = 22, down from 54.
    EXPECT_EQ(RTTableLayout::compute(*host.builder).titleRowHeight, 22);
}

// Both columns are visible, so this differs from a table with no visible column: the title row
// keeps its 22 pixels instead of falling to 0.
TEST(RTTableLayout, ZeroWidthColumnsMeasureNothing)
{
    BuilderHost host;
    host.addColumn(QStringLiteral("A"), 0);
    // A negative width counts as 0. Taken as it stands, it would give -21 pixels.
    host.addColumn(QStringLiteral("B"), -3);
    const RTTableLayout layout = RTTableLayout::compute(*host.builder);
    EXPECT_EQ(layout.tableWidth, 0);
    EXPECT_EQ(layout.titleRowHeight, 22);
}

} // namespace

/*
 * Lays out the top band of a built table: a group at the start of the iteration, then either a
 * coloured rectangle with titles or a single line. Fields are placed inside the group, counted
 * from its top with the take-back included, while lines and the rectangle are placed on the form
 * from tableTop. The step leaves the group in build.headerGroup and shortens titleBandHeight, and
 * the group heads build on both.
 */
#include "RTTableBuildHeader.h"

#include "RTCreateTools.h"
#include "RTMeasuring.h"
#include "RTTableBuild.h"
#include "RTTableColumns.h"
#include "TRTBuilderTable.h"
#include "TRTBuilderTableData.h"

#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/fields/TRGIterateField.h"

#include <algorithm>

namespace {

// A title or under-title of width inner pixels: wrapped whole, or cut to
// span letters.
TRGField *rtCreateTitleField(RTTableBuild &build, const TFont &font, const QString &text, bool wrap, int span,
                             int left, int top, TAlignment alignment)
{
    const QString shown = wrap ? text : rtFitText(text, font, span);
    TRGField *field = rtCreateField(&build.form, font, shown, build.headerGroup, wrap, left, top, nullptr);
    // The width is fixed to the span so that the alignment acts across all the columns the title
    // covers, not just around its own text.
    field->SetAutoSize(false);
    field->SetBounds(field->Left(), field->Top(), rtInnerWidth(rtCharsExtent(span, font).width()), field->Height());
    field->SetAlignment(alignment);
    return field;
}

// The vertical line after a column, up to the next side column: across
// the whole band, the title row only, or the under-title row only when
// the next column shares the title.
void rtTitleRightLine(RTTableBuild &build, const TRTBuilderTableData &next, int x)
{
    const RTTableLayout &layout = build.layout;
    const bool flatUnderTitles = !layout.stacked && layout.underTitles;
    // With a title row of 20 and an under-title row of 18, the line before a column with its own
    // title starts 1 pixel down and is 36 long; before a column sharing the title it starts at 20
    // and is 16 long.
    if (!next.PreviousTitle()) {
        const int length = flatUnderTitles ? layout.titleBandHeight - 2 : layout.titleRowHeight - 2;
        rtCreateLine(&build.form, layout.tableTop + 1, x, rgltVertical, length);
    } else if (flatUnderTitles) {
        rtCreateLine(&build.form, layout.tableTop + layout.titleRowHeight, x, rgltVertical,
                     layout.underTitleHeight - 2);
    }
}

void rtBuildTitles(RTTableBuild &build, int x)
{
    const RTTableLayout &layout = build.layout;
    const TRTBuilderTable &builder = build.builder;
    const TRTColumnList columns = rtVisibleTableColumns(builder);
    for (int i = 0; i < int(columns.size()); ++i) {
        const TRTBuilderTableData &column = *columns[std::size_t(i)];
        // A stacked column takes no width of its own, so x stays where it is.
        if (column.FieldUnderField())
            continue;
        const TFont &titleFont = *column.TitleFont();
        if (!column.PreviousTitle() && !column.Title().isEmpty())
            rtCreateTitleField(build, titleFont, column.Title(), builder.TitleWordWrap(), rtTitleSpan(columns, i),
                               x + 3, layout.takeBackHeight + 3, column.TitleAlignment());
        const int width = rtColumnWidth(column);
        // In the stacked layout the under-titles label the rows instead and take no room in this
        // band.
        if (!layout.stacked && !column.UnderTitle().isEmpty()) {
            rtCreateLine(&build.form, layout.tableTop + layout.titleRowHeight, x, rgltHorizontal, width);
            rtCreateTitleField(build, titleFont, column.UnderTitle(), builder.UnderTitleWordWrap(),
                               column.DisplayWidth(), x + 3, layout.takeBackHeight + layout.titleRowHeight + 3,
                               column.UnderTitleAlignment());
        }
        // x moves to the column's right edge first, because the line belongs there; the last side
        // column gets none, as next is then -1.
        x += width;
        const int next = rtNextSideColumn(columns, i);
        if (column.RightLine() && next >= 0)
            rtTitleRightLine(build, *columns[std::size_t(next)], x);
    }
}

} // namespace

void rtBuildHeaderBand(RTTableBuild &build)
{
    RTTableLayout &layout = build.layout;
    const TRTBuilderTable &builder = build.builder;
    // Made with the full height, take-back included, so it has to come before the subtraction
    // below.
    build.headerGroup = rtCreateGroup(&build.form, build.iteration, false, layout.titleBandHeight, 0);
    build.headerGroup->SetOption(true);
    build.headerGroup->SetCustomField(build.constantField);
    // The take-back lies inside the header group: from here on the band
    // is the titles alone.
    layout.titleBandHeight -= layout.takeBackHeight;

    const int labelWidth = rtRowLabelWidth(layout);
    const int x = layout.leftEdge + labelWidth;
    if (builder.DrawTitle()) {
        // Without any title row the band has no height left to fill.
        rtCreateShape(&build.form, layout.tableTop, x, builder.HightTableColor(), rgstRectangle,
                      std::max(layout.titleBandHeight - 1, 0), layout.tableWidth + 1 - labelWidth);
        rtBuildTitles(build, x);
    } else {
        rtCreateLine(&build.form, layout.tableTop, x, rgltHorizontal, layout.tableWidth + 1 - labelWidth);
    }
}

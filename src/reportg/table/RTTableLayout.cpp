/*
 * Measures a table before anything is built. One pass over the visible columns collects the table
 * width, the row heights and the stacking; from these follow the header band, the left edge, the
 * group bands and finally the total height. The order counts, since the label width has to be in
 * the table width before the overflow test and the alignment use it. Apart from the centimetre
 * values of the builder, sizes are in pixels, and text rows get 6 extra, 3 above and 3 below.
 */
#include "RTTableLayout.h"

#include "RTMeasuring.h"
#include "TRTBuilderGroup.h"
#include "TRTBuilderTable.h"
#include "TRTBuilderTableData.h"

#include "platform/controls/THeadlessForm.h"
#include "platform/graphics/TFont.h"
#include "reportg/model/controls/TRGField.h"

#include <algorithm>

namespace {

// Height of text wrapped at width, as a report field without auto-size
// lays it out.
int rtWrappedTextHeight(const QString &text, const TFont &font, int width)
{
    // A temporary form hosts the field just for this measurement, so the report's own form is not
    // touched.
    THeadlessForm form(nullptr);
    auto *field = new TRGField(&form);
    field->SetName(QStringLiteral("RTWrappedMeasure"));
    field->SetParent(&form);
    field->SetFont(&font);
    field->SetAutoSize(false);
    // Callers pass a span less 6, which can fall to 0 or below for a very narrow column; the width
    // is kept at 1 or more.
    field->SetBounds(0, 0, std::max(width, 1), field->Height());
    field->SetWordWrap(true);
    field->SetFixedText(text);
    // Font, width, wrapping and text all have to be set by now, because the height is worked out
    // from them here.
    field->AdjustBounds(nullptr);
    return field->Height();
}

bool rtIsVisibleColumn(const TRTBuilderTableData *column)
{
    return column && column->Visible();
}

// Visible columns of builder, in list order, with their list index.
QList<std::pair<int, const TRTBuilderTableData *>> rtVisibleColumns(const TRTBuilderTable &builder)
{
    // The list index is kept because anchorColumn refers to the builder's full list, where hidden
    // columns count too.
    QList<std::pair<int, const TRTBuilderTableData *>> columns;
    for (int i = 0; i < builder.ColumnCount(); ++i)
        if (const TRTBuilderTableData *column = builder.TableColumn(i); rtIsVisibleColumn(column))
            columns.append({i, column});
    return columns;
}

} // namespace

RTTableLayout RTTableLayout::compute(const TRTBuilderTable &builder)
{
    RTTableLayout layout;
    const auto columns = rtVisibleColumns(builder);
    for (qsizetype v = 0; v < columns.size(); ++v) {
        const TRTBuilderTableData &column = *columns.at(v).second;
        const TFont &titleFont = *column.TitleFont();
        const QSize width = rtCharsExtent(column.DisplayWidth(), titleFont);
        // A stacked column lies under another one, so it adds neither table width nor title
        // height.
        if (!column.FieldUnderField()) {
            layout.tableWidth += width.width();
            layout.titleRowHeight = std::max(layout.titleRowHeight, width.height() + 6);
            if (builder.TitleWordWrap() && !column.PreviousTitle()) {
                // The title spans the following columns that share it.
                int span = width.width();
                // Columns 60 and 40 wide under one title give a span of 100, so its text wraps at
                // 94. Stacked columns are passed over, and the first side column with its own
                // title ends the span.
                for (qsizetype next = v + 1; next < columns.size(); ++next) {
                    const TRTBuilderTableData &other = *columns.at(next).second;
                    if (other.FieldUnderField())
                        continue;
                    if (!other.PreviousTitle())
                        break;
                    span += rtCharsExtent(other.DisplayWidth(), *other.TitleFont()).width();
                }
                layout.titleRowHeight =
                    std::max(layout.titleRowHeight, rtWrappedTextHeight(column.Title(), titleFont, span - 6) + 6);
            }
        }
        layout.dataRowHeight =
            std::max(layout.dataRowHeight, rtTextExtent(QStringLiteral("A"), *column.Font()).height() + 6);
        if (!column.UnderTitle().isEmpty()) {
            layout.underTitles = true;
            const QSize extent = rtTextExtent(column.UnderTitle(), titleFont);
            // Collected in any layout, but added to the table width below only when columns are
            // stacked.
            layout.labelWidth = std::max(layout.labelWidth, extent.width() + 6);
            if (builder.UnderTitleWordWrap())
                layout.underTitleHeight = std::max(
                    layout.underTitleHeight, rtWrappedTextHeight(column.UnderTitle(), titleFont, width.width() - 6) + 6);
            layout.underTitleHeight = std::max(layout.underTitleHeight, extent.height() + 6);
        }
        if (column.FieldUnderField()) {
            layout.stacked = true;
            const int previous = v > 0 ? columns.at(v - 1).first : -1;
            int lines = 1;
            // A run is counted once, at its first stacked column. For A, B, C, D with B and C
            // stacked, B gives 1 + 2 = 3 lines and A becomes the anchor; at C the count stays 1.
            if (v > 0 && !columns.at(v - 1).second->FieldUnderField()) {
                for (qsizetype next = v; next < columns.size() && columns.at(next).second->FieldUnderField(); ++next)
                    ++lines;
            }
            // Strictly greater, so among runs of equal length the first keeps the anchor.
            if (lines > layout.stackedLineCount) {
                layout.stackedLineCount = lines;
                layout.anchorColumn = previous;
            }
        }
    }

    layout.takeBackHeight = builder.HighPageTakeBackSortField() ? 20 : 0;
    // The row labels widen the table whether or not the titles are drawn:
    // the data row and the closing lines leave room for them.
    if (layout.stacked && layout.underTitles)
        layout.tableWidth += layout.labelWidth;
    // The take-back is part of the band height here and is taken off again when the header band is
    // built. With a take-back of 20, a title row of 20 and under-titles of 18, the flat layout
    // gives 58, the stacked one 40, and a table without titles 22.
    if (!builder.DrawTitle())
        layout.titleBandHeight = layout.takeBackHeight + 2;
    else if (layout.stacked)
        layout.titleBandHeight = layout.takeBackHeight + layout.titleRowHeight;
    else
        layout.titleBandHeight = layout.takeBackHeight + layout.titleRowHeight
                                 + (layout.underTitles ? layout.underTitleHeight : 0);

    const long double designWidth = builder.DesignWidth();
    const long double margin = builder.Margin();
    // Only records that the table is wider than the space between the margins; the width itself is
    // not reduced.
    layout.widthOverflows = rtCmToPixels(designWidth - 2 * margin) < layout.tableWidth;

    switch (builder.Alignment()) {
    case rtaLeftAlign:
        layout.leftEdge = rtCmToPixels(margin);
        break;
    case rtaCenter:
        layout.leftEdge = rtCmToPixels(designWidth / 2) - layout.tableWidth / 2;
        break;
    case rtaRightAlign:
        layout.leftEdge = rtCmToPixels(designWidth - margin) - layout.tableWidth;
        break;
    }
    // A table too wide for its alignment would start left of the page: centred on 400 with a width
    // of 900 it gives -50, which becomes 0.
    layout.leftEdge = std::max(layout.leftEdge, 0);

    // No group totals exist here: every group band is one caption high.
    for (int i = 0; i < builder.GroupCount(); ++i) {
        const TRTBuilderGroup *group = builder.Group(i);
        // One height is appended per group in list order, high and low alike, because rtGroupBands
        // looks them up by the builder's group index.
        const int height = rtCharsExtent(1, *group->Font()).height() + 6;
        layout.groupHeightSum += height;
        if (group->GroupType() == rtgtHighGroup)
            layout.highGroupHeightSum += height;
        layout.groupBandHeights.append(height);
    }

    // Without totals the table foot is the 2-pixel closing line.
    layout.tableFootHeight = 2;
    // A caption of nothing but blanks counts as no document foot.
    layout.documentFoot = !builder.LowDocCaption().trimmed().isEmpty();
    if (layout.documentFoot)
        layout.documentFootHeight = rtTextExtent(QStringLiteral("A"), *builder.LowTableFont()).height() + 6;

    // Stays 0 when the table lines are not displayed, so the total then holds just the bands
    // around them.
    int rowHeight = 0;
    if (builder.DisplayTableLine())
        rowHeight = layout.stacked ? layout.stackedLineCount * layout.underTitleHeight : layout.dataRowHeight;
    layout.tableHeight = layout.titleBandHeight + layout.groupHeightSum + rowHeight + layout.tableFootHeight
                         + layout.documentFootHeight;
    return layout;
}

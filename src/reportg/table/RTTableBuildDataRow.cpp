#include "RTCreateTools.h"
#include "RTMeasuring.h"
#include "RTTableBuild.h"
#include "RTTableColumnValue.h"
#include "RTTableColumns.h"
#include "RTTableFormulas.h"
#include "RTBuilderTexts.h"
#include "TRTBuilderTable.h"
#include "TRTBuilderTableData.h"

#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGIterateField.h"

namespace {

// Where a value's line starts, in form and iteration coordinates.
struct RTRowPlace
{
    int formTop;
    int iterationTop;
};

RTRowPlace rtRowPlace(const RTTableLayout &layout)
{
    return {layout.tableTop + layout.titleBandHeight + layout.highGroupHeightSum - 1,
            layout.titleBandHeight + layout.highGroupHeightSum + layout.takeBackHeight};
}

TAlignment rtValueAlignment(const TRTBuilderTableData &column)
{
    switch (column.FieldAlignment()) {
    case rtfaLeftJustify: return taLeftJustify;
    case rtfaCenter: return taCenter;
    case rtfaRightJustify: return taRightJustify;
    case rtfaDefault: break;
    }
    return column.DataType() == rtdtNumeric ? taRightJustify : taLeftJustify;
}

// The background of a record: grey every other row, or the record's own
// colour falling back on white (or on white and grey in turn).
void rtBuildRowBackground(RTTableBuild &build, const RTRowPlace &row)
{
    const RTTableLayout &layout = build.layout;
    const TRTBuilderTable &builder = build.builder;
    if (!builder.UserColor() && !builder.GrayedLines())
        return;
    TRGShape *background = rtCreateShape(&build.form, row.formTop, layout.leftEdge, TColor(rtGrayLineColor),
                                         rgstRectangle, layout.dataRowHeight, layout.tableWidth + 1);
    background->Pen()->SetStyle(psClear);
    const QString iterationName = build.iteration->Name();
    if (builder.UserColor()) {
        TRGIterateField *backColor =
            rtFindOrCreateIterateField(&build.form, rtBackColorFieldName(), QStringLiteral("#"), build.iteration, 1);
        TRGCalculField *color = rtFindOrCreateCalculField(
            &build.form, rtUserColorFormula(backColor->ApplicationName(), iterationName, builder.GrayedLines()),
            &build.report, nullptr);
        background->SetColorField(color);
    } else {
        background->Condition()->SetExpression(rtGrayedLineCondition(iterationName));
    }
}

// A column's value at x on the line starting at lineTop (iteration):
// a check box placed by the column's alignment, or a field whose text
// sits on the bottom of the row.
void rtBuildValue(RTTableBuild &build, const TRTBuilderTableData &column, TRGIterateField *value, int x, int lineTop,
                  const TFont &offsetFont)
{
    const RTTableLayout &layout = build.layout;
    const int width = rtColumnWidth(column);
    if (column.CheckBox()) {
        int left = x + 3;
        if (column.FieldAlignment() == rtfaCenter)
            left = x + (width - 13) / 2;
        else if (column.FieldAlignment() == rtfaRightJustify)
            left = x + width - 16;
        rtCreateCheckBox(&build.form, value, lineTop + 3, build.iteration, left);
        return;
    }
    const QSize letters = rtCharsExtent(column.DisplayWidth(), offsetFont);
    TRGField *field = rtCreateField(&build.form, *column.Font(), QString(), build.iteration, column.WordWrap(), x + 3,
                                    lineTop + (layout.dataRowHeight - letters.height() - 6) + 3, value);
    field->SetAutoSize(false);
    field->SetBounds(field->Left(), field->Top(), rtInnerWidth(width), field->Height());
    field->SetAlignment(rtValueAlignment(column));
}

void rtBuildFlatRow(RTTableBuild &build, const RTRowPlace &row)
{
    const RTTableLayout &layout = build.layout;
    const TRTColumnList columns = rtVisibleTableColumns(build.builder);
    int x = layout.leftEdge;
    for (int i = 0; i < int(columns.size()); ++i) {
        const TRTBuilderTableData &column = *columns[std::size_t(i)];
        TRGIterateField *value = rtColumnValueField(build, column);
        if (!build.builder.DisplayTableLine())
            continue;
        rtBuildValue(build, column, value, x, row.iterationTop, *column.Font());
        x += rtColumnWidth(column);
        if (column.RightLine() && rtNextSideColumn(columns, i) >= 0)
            rtCreateLine(&build.form, row.formTop, x, rgltVertical, layout.dataRowHeight);
    }
}

// The row labels: the under-titles of the anchor column and the columns
// after it, one a line, on the title colour.
void rtBuildStackLabels(RTTableBuild &build, const TRTColumnList &columns, const RTRowPlace &row)
{
    const RTTableLayout &layout = build.layout;
    rtCreateShape(&build.form, row.formTop, layout.leftEdge, build.builder.HightTableColor(), rgstRectangle,
                  layout.stackedLineCount * layout.underTitleHeight, layout.labelWidth);
    const TRTBuilderTableData *anchor =
        layout.anchorColumn >= 0 ? build.builder.TableColumn(layout.anchorColumn) : nullptr;
    int first = 0;
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[std::size_t(i)] == anchor)
            first = i;
    for (int line = 0; line < layout.stackedLineCount && first + line < int(columns.size()); ++line) {
        const TRTBuilderTableData &column = *columns[std::size_t(first + line)];
        rtCreateField(&build.form, *column.TitleFont(), column.UnderTitle(), build.iteration, false,
                      layout.leftEdge + 3, row.iterationTop + 3 + line * layout.underTitleHeight, nullptr);
    }
}

void rtBuildStackedRow(RTTableBuild &build, const RTRowPlace &row)
{
    const RTTableLayout &layout = build.layout;
    const TRTColumnList columns = rtVisibleTableColumns(build.builder);
    if (layout.underTitles)
        rtBuildStackLabels(build, columns, row);
    int x = layout.leftEdge + rtRowLabelWidth(layout);
    int lineTop = row.iterationTop;
    const TRTBuilderTableData *side = nullptr;
    for (int i = 0; i < int(columns.size()); ++i) {
        const TRTBuilderTableData &column = *columns[std::size_t(i)];
        TRGIterateField *value = rtColumnValueField(build, column);
        if (column.FieldUnderField()) {
            lineTop += layout.underTitleHeight;
        } else {
            lineTop = row.iterationTop;
            // Side by side: right of the column whose stack ends here.
            if (side)
                x += rtColumnWidth(*side);
            side = &column;
        }
        if (!build.builder.DisplayTableLine())
            continue;
        rtBuildValue(build, column, value, x, lineTop, *column.TitleFont());
        if (!column.FieldUnderField() && column.RightLine() && rtNextSideColumn(columns, i) >= 0)
            rtCreateLine(&build.form, row.formTop, x + rtColumnWidth(column), rgltVertical,
                         layout.stackedLineCount * layout.underTitleHeight);
    }
}

} // namespace

void rtBuildDataRow(RTTableBuild &build)
{
    const RTTableLayout &layout = build.layout;
    const RTRowPlace row = rtRowPlace(layout);
    rtBuildRowBackground(build, row);
    if (layout.stacked)
        rtBuildStackedRow(build, row);
    else
        rtBuildFlatRow(build, row);
    if (build.builder.LineBetweenRecords())
        rtCreateLine(&build.form, row.formTop + layout.dataRowHeight - 1, layout.leftEdge, rgltHorizontal,
                     layout.tableWidth);
}

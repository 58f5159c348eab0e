/*
 * Answers the layout questions the build steps share: which columns are visible, which stand side
 * by side, and how wide they and their titles are.
 */
#include "RTTableColumns.h"

#include "RTMeasuring.h"
#include "RTTableLayout.h"
#include "TRTBuilderTable.h"
#include "TRTBuilderTableData.h"

#include <algorithm>

TRTColumnList rtVisibleTableColumns(const TRTBuilderTable &builder)
{
    TRTColumnList visible;
    // Null entries are dropped here, so the functions below use the pointers unchecked.
    for (int i = 0; i < builder.ColumnCount(); ++i) {
        TRTBuilderTableData *column = builder.TableColumn(i);
        if (column && column->Visible())
            visible.push_back(column);
    }
    return visible;
}

int rtNextSideColumn(const TRTColumnList &columns, int index)
{
    for (int i = index + 1; i < int(columns.size()); ++i)
        if (!columns[std::size_t(i)]->FieldUnderField())
            return i;
    return -1;
}

int rtTitleSpan(const TRTColumnList &columns, int index)
{
    // Counts letters, not pixels. Widths 10, 5 and 8, where only the second shares the first's
    // title, give 15; a stacked column between them adds nothing.
    int span = columns[std::size_t(index)]->DisplayWidth();
    for (int i = rtNextSideColumn(columns, index); i >= 0 && columns[std::size_t(i)]->PreviousTitle();
         i = rtNextSideColumn(columns, i))
        span += columns[std::size_t(i)]->DisplayWidth();
    return span;
}

int rtColumnWidth(const TRTBuilderTableData &column)
{
    return rtCharsExtent(column.DisplayWidth(), *column.TitleFont()).width();
}

int rtInnerWidth(int spanWidth)
{
    // A span of 4 pixels gives 0, not -2.
    return std::max(spanWidth - 6, 0);
}

bool rtHasRowLabels(const RTTableLayout &layout)
{
    return layout.stacked && layout.underTitles;
}

int rtRowLabelWidth(const RTTableLayout &layout)
{
    return rtHasRowLabels(layout) ? layout.labelWidth : 0;
}

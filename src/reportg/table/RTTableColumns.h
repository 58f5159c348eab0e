#pragma once
// The visible columns of a table as the build steps walk them: which ones
// share a title, stand side by side or stack under another.
#include <vector>

class RTTableLayout;
class TRTBuilderTable;
class TRTBuilderTableData;

using TRTColumnList = std::vector<TRTBuilderTableData *>;

// The visible columns in list order.
TRTColumnList rtVisibleTableColumns(const TRTBuilderTable &builder);
// Index in columns of the first column after index that is not stacked
// under another; -1 when none.
int rtNextSideColumn(const TRTColumnList &columns, int index);
// DisplayWidth of the column at index plus that of each following side
// column sharing its title (up to the first side column that does not).
int rtTitleSpan(const TRTColumnList &columns, int index);
// The width a column takes in the table: DisplayWidth letters "A" of its
// title font.
int rtColumnWidth(const TRTBuilderTableData &column);
// A field width in a span: 3 pixels free on either side, never below 0.
int rtInnerWidth(int spanWidth);
// The stacked layout labels its lines with the under-titles, in a column
// of its own left of the values.
bool rtHasRowLabels(const RTTableLayout &layout);
// Width of that label column, 0 without one.
int rtRowLabelWidth(const RTTableLayout &layout);

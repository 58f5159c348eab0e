#pragma once
// The quantities a table is laid out with, in report-form pixels, worked
// out from the builder's descriptors and the text measurer before anything
// is built. The build steps then keep the running ones (body offset,
// running height, table top) up to date here.
#include <QList>

class TRTBuilderTable;

class RTTableLayout
{
public:
    // Measures the visible columns and the groups of builder.
    static RTTableLayout compute(const TRTBuilderTable &builder);

    // Sum of the widths of the visible unstacked columns (plus the label
    // width in the stacked layout with under-titles).
    int tableWidth = 0;
    // Left edge of the table for its alignment; never negative.
    int leftEdge = 0;
    // Widest under-title + 6 (used by the stacked layout only).
    int labelWidth = 0;
    int titleRowHeight = 0;
    int underTitleHeight = 0;
    int dataRowHeight = 0;
    // Lines of the stacked layout; 0 in the flat one.
    int stackedLineCount = 0;
    // 20 when the group captions are repeated at the table top, else 0.
    int takeBackHeight = 0;
    // Title band, take-back included until the header band is built.
    int titleBandHeight = 0;
    int highGroupHeightSum = 0;
    int groupHeightSum = 0;
    int tableFootHeight = 0;
    int documentFootHeight = 0;
    // Title band + groups + data row (when built) + feet.
    int tableHeight = 0;

    // Some visible column has an under-title.
    bool underTitles = false;
    // Some visible column is stacked under the previous one.
    bool stacked = false;
    // Column index of the first line of the stacked layout; -1 in the flat
    // one.
    int anchorColumn = -1;
    bool documentFoot = false;
    // Band height of each group descriptor, in list order.
    QList<int> groupBandHeights;
    // The columns are wider than DesignWidth less both margins.
    bool widthOverflows = false;

    // Kept by the build steps.
    // Height already used in the Body above the table.
    int bodyOffset = 0;
    // Sum of the heights of the structures placed so far.
    int runningHeight = 0;
    // Form coordinate of the table's first pixel row.
    int tableTop = 0;
};

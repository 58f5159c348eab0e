#pragma once
// What the layout engine gathers while it fills one series of a report
// chart (TRGChartFeeder::FeedChart): the value sources as asked from the host,
// the points before they go into the series, and the counts of each axis.
// Lives for one series; nothing here outlives the feeding.
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QHash>
#include <QString>

#include <array>
#include <utility>
#include <limits>
#include <vector>

class TChartSeries;
class TRGChart;
class TRGCustomField;
class TRGIterateField;
class TRGSeriesValue;

// An axis without value source: the point's position stands for its value.
// No count of values can reach it, and it bounds nothing when the points are
// counted.
inline constexpr int rgNoCount = std::numeric_limits<int>::max();

// The ways a series is filled (TRGChartFeeder::GetSeriesFeedKind).
enum TRGSeriesFeedKind {
    rgsfkSingleList = 1,    // one value list (a pie)
    rgsfkLists = 2,         // lists of report fields only
    rgsfkIterations = 3,    // every axis from an iteration
    rgsfkCrossed = 4,       // X and Y from two nested iterations
    rgsfkMixed = 5,         // anything else
    rgsfkIterative = 6,     // one copy of the series per base occurrence
};

// One point before it joins the series.
struct TRGSeriesGenerationValue
{
    double X = 0;
    double Y = 0;
    QString Label;
};
using TRGSeriesGenerationValueList = std::vector<TRGSeriesGenerationValue>;

// A value answered for one field of an occurrence, with the currency its
// amounts are in.
struct TRGChartFieldValue
{
    TRGData Data;
    TRGFieldCurrency Currency = rgfcReportCurrency;
};

// Index of the sources in TRGChartFeed::Sources.
enum TRGChartSourceIndex { rgcsX = 0, rgcsY = 1, rgcsLabel = 2 };

// One value source of the series, prepared for the host.
struct TRGChartSource
{
    // Null when the series has no such source (a pie has no Y).
    TRGSeriesValue *Value = nullptr;
    // The source asks occurrences of Iteration; false for a list, a
    // calculated or total field alone, or a source whose iteration another
    // source of the series asks (its fields went there).
    bool HasIteration = false;
    // The earlier source whose iteration asks this source's field; -1 when
    // none.
    int SharedWith = -1;
    TRGInterfaceIteration Iteration;
    // The fields asked per occurrence, in order: this source's own, then
    // those of the later sources sharing the iteration.
    std::vector<TRGInterfaceField> Fields;
    // "Chart_Series_n": how the requests of this source are labelled.
    QString RequestName;
    // The calculated or total field of each entry of Fields (null for the
    // host's fields), looked up at the first occurrence asked.
    std::vector<TRGCustomField *> LocalFields;
    bool LocalFieldsResolved = false;
};

// The feeding of one series.
struct TRGChartFeed
{
    TRGChart *Chart = nullptr;
    // The series filled: the chart's own, or a copy of an iterative one.
    TChartSeries *Series = nullptr;
    // The series whose sources and name are read (the template of a copy).
    TChartSeries *SourceSeries = nullptr;
    TRGFieldCurrency Currency = rgfcReportCurrency;
    std::array<TRGChartSource, 3> Sources;
    TRGSeriesGenerationValueList Values;
    // Values given to each axis; rgNoCount while it has none.
    int XCount = rgNoCount;
    int YCount = rgNoCount;
    // The IterationId context of the chart's requests: empty outside
    // iterations, else the enclosing iteration's lines (CR LF joined).
    QString Context;
    // Calculated fields whose value the feeding replaced, with the value to
    // give back once the feeding of the source ends.
    std::vector<std::pair<TRGCustomField *, TRGData>> SavedValues;
    // The iterate fields each local field reads, found once per series.
    QHash<TRGCustomField *, std::vector<TRGIterateField *>> ReferencedIterateFields;
};

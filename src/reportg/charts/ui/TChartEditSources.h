#pragma once
// The series editor's working copy of a report series' sources: edited on
// the "Source" tab, written to the series only when the tab is left, the
// page loses the focus, another series is chosen or the page closes.
#include "reportg/charts/report/RGSeriesTypes.h"
#include "reportg/model/base/RGDataType.h"

#include <QString>

#include <vector>

class TChartSeries;
class TRGCustomField;
class TRGCustomFieldList;
class TRGSeriesValue;

// One value source (an axis or the labels) as the value editor left it.
struct TChartEditSource
{
    TRGValueType ValueType = rgvtNone;
    QString IterationAlias;
    QString IterationDescription;
    QString IterationName;
    bool ChildIteration = false;
    TRGDataType FieldDataType = rgdtNone;
    QString FieldDescription;
    QString FieldIterationPath;
    QString FieldName;
    // The calculated or total field picked for a formula source; null when
    // none was picked here (the source then keeps the one it names).
    TRGCustomField *CalTotField = nullptr;
    // The source's own field list (not a copy, not owned): the value editor
    // edits it in place.
    TRGCustomFieldList *FieldList = nullptr;

    void LoadFrom(const TRGSeriesValue &source);
    // The value type, and the iteration and field for the kinds that take
    // them (cleared for the others).
    void WriteTo(TRGSeriesValue &source) const;
    // Back to no source; the field list stays the source's.
    void Clear();
};

class TChartEditSources
{
public:
    TChartSeries *Series = nullptr;
    bool IterativeSerie = false;
    QString ISAlias;
    QString ISDescription;
    QString ISName;
    TRGDataType ISFDataType = rgdtNone;
    QString ISFDescription;
    QString ISFIterationPath;
    QString ISFName;
    // One per axis value source (X, then Y but for a pie).
    std::vector<TChartEditSource> Values;
    TChartEditSource Labels;

    // Takes series (null clears): its iterative settings and sources.
    void LoadFrom(TChartSeries *series);
    // Every value source back to none.
    void ClearValues();
    void ClearIterativeSettings();
    // Clears everything but the series.
    void Clear();
    // Removes the series' data sources; for the report style writes the
    // iterative settings and every source; then SourceType := style.
    void Apply(TTeeDataSourceStyle style) const;
};

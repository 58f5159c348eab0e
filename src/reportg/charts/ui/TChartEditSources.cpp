/*
 * Moves a series' report sources into plain editable values and back. Loading a series fills the
 * iterative settings, one entry per value source and the labels; nothing reaches the series again
 * until Apply, which clears its data sources and writes the copy. The field lists are the
 * exception: the copy holds the sources' own pointers, so an edit to a list takes effect without
 * Apply.
 */
#include "TChartEditSources.h"

#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/report/RGGraTools.h"
#include "reportg/charts/report/TRGSeriesValue.h"

void TChartEditSource::LoadFrom(const TRGSeriesValue &source)
{
    ValueType = source.ValueType();
    IterationAlias = source.IIAlias();
    IterationDescription = source.IIDescription();
    IterationName = source.IIName();
    ChildIteration = source.ChildIteration();
    FieldDataType = source.IFDataType();
    FieldDescription = source.IFDescription();
    FieldIterationPath = source.IFIterationPath();
    FieldName = source.IFName();
    // A source is read by field name only, so no field counts as picked after loading, and writing
    // back uses the name until the editor sets one.
    CalTotField = nullptr;
    FieldList = source.CustomFieldList();
}

void TChartEditSource::WriteTo(TRGSeriesValue &source) const
{
    source.SetValueType(ValueType);
    // The other value types take no field, so whatever the copy still holds from an earlier choice
    // is written as empty.
    const bool takesField = ValueType == rgvtIteratField || ValueType == rgvtCalTotField;
    source.SetIIAlias(takesField ? IterationAlias : QString());
    source.SetIIDescription(takesField ? IterationDescription : QString());
    source.SetIIName(takesField ? IterationName : QString());
    source.SetChildIteration(takesField && ChildIteration);
    source.SetIFDataType(takesField ? FieldDataType : rgdtNone);
    source.SetIFDescription(takesField ? FieldDescription : QString());
    source.SetIFIterationPath(takesField ? FieldIterationPath : QString());
    // A picked field is handed over as an object, and FieldName is then not written; without one
    // the name goes back as loaded.
    if (ValueType == rgvtCalTotField && CalTotField)
        source.SetIFNameField(CalTotField);
    else
        source.SetIFName(takesField ? FieldName : QString());
}

void TChartEditSource::Clear()
{
    // The assignment resets every member to its default, the list pointer included, so the pointer
    // is saved first and put back.
    TRGCustomFieldList *list = FieldList;
    *this = TChartEditSource();
    FieldList = list;
}

void TChartEditSources::LoadFrom(TChartSeries *series)
{
    Clear();
    Series = series;
    // Clear empties the entries but keeps their number, so the vector is emptied too; otherwise
    // the new sources would be appended after the old ones.
    Values.clear();
    if (!series || !rgReportSeries(series))
        return;
    GetSeriesIterativeSettings(series, IterativeSerie, ISAlias, ISDescription, ISName, ISFDataType, ISFDescription,
                               ISFIterationPath, ISFName);
    for (int i = 0; i < GetSeriesValueCount(series); ++i) {
        TChartEditSource source;
        source.LoadFrom(*GetSeriesValue(series, i));
        Values.push_back(source);
    }
    Labels.LoadFrom(*GetSeriesLabelValues(series));
}

void TChartEditSources::ClearValues()
{
    for (TChartEditSource &source : Values)
        source.Clear();
    Labels.Clear();
}

void TChartEditSources::ClearIterativeSettings()
{
    IterativeSerie = false;
    ISAlias.clear();
    ISDescription.clear();
    ISName.clear();
    ISFDataType = rgdtNone;
    ISFDescription.clear();
    ISFIterationPath.clear();
    ISFName.clear();
}

void TChartEditSources::Clear()
{
    ClearIterativeSettings();
    ClearValues();
}

void TChartEditSources::Apply(TTeeDataSourceStyle style) const
{
    if (!Series)
        return;
    // This happens for every style, before any new source is written.
    Series->ClearDataSources();
    if (style == dsStyle_RGSource && rgReportSeries(Series)) {
        SetSeriesIterativeSettings(Series, IterativeSerie, ISAlias, ISDescription, ISName, ISFDataType,
                                   ISFDescription, ISFIterationPath, ISFName);
        // The copy and the series may differ in number of sources; with two entries and one
        // source, only the first is written.
        const int count = qMin(int(Values.size()), GetSeriesValueCount(Series));
        for (int i = 0; i < count; ++i)
            Values[size_t(i)].WriteTo(*GetSeriesValue(Series, i));
        Labels.WriteTo(*GetSeriesLabelValues(Series));
    }
    SetSeriesSourceType(Series, style);
}

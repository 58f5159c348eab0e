/*
 * Gives a chart series its report side: value sources for X, for Y where the series has one, and
 * for the labels. The constructor creates them, ResolveFieldLists ties their names to fields after
 * loading, and TakeOverReportSettings copies them from a series being replaced.
 */
#include "TRGReportSeries.h"

#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/model/core/RGGeometry.h"

namespace {

std::unique_ptr<TRGSeriesValue> newSource(TChartSeries &series, const QString &name)
{
    auto source = std::make_unique<TRGSeriesValue>();
    source->SetName(name);
    source->SetParentSeries(&series);
    return source;
}

} // namespace

TRGReportSeries::TRGReportSeries(TChartSeries &series, bool hasY)
    : m_series(series), m_xValues(newSource(series, QStringLiteral("X"))),
      m_yValues(hasY ? newSource(series, QStringLiteral("Y")) : nullptr), m_labelValues(newSource(series, QString()))
{
    // X is at index 0 and Y, if present, at index 1. The label source is left out, so code that
    // walks this list does not meet it.
    m_valueList.Add(m_xValues.get());
    if (m_yValues)
        m_valueList.Add(m_yValues.get());
}

TRGReportSeries::~TRGReportSeries()
{
    // The list holds plain pointers to sources that the unique_ptr members free after this body,
    // so it is emptied first.
    m_valueList.Clear();
}

void TRGReportSeries::SetRGYValues(const TRGSeriesValue *value)
{
    if (m_yValues)
        m_yValues->Assign(value);
}

void TRGReportSeries::ResolveFieldLists()
{
    const TCustomChart *chart = m_series.ParentChart();
    // The chart's owner is preferred; the series' own owner serves when there is no chart or the
    // chart has none.
    TComponent *form = rgGetOwnerForm(chart && chart->Owner() ? chart->Owner() : m_series.Owner());
    for (TRGSeriesValue *source : {m_xValues.get(), m_yValues.get(), m_labelValues.get()})
        if (source)
            source->ResolveFields(form);
}

void TRGReportSeries::TakeOverReportSettings(const TChartSeries &old)
{
    // A cross cast: the report part is the other base of a report series.
    if (const auto *report = dynamic_cast<const TRGReportSeries *>(&old))
        AssignReportSettings(*report);
}

void TRGReportSeries::AssignReportSettings(const TRGReportSeries &source)
{
    m_xValues->Assign(source.m_xValues.get());
    // Y is copied only when both sides have it. From a line to a pie only X and the labels come
    // over; from a pie to a line the target keeps its own Y source.
    if (m_yValues && source.m_yValues)
        m_yValues->Assign(source.m_yValues.get());
    m_labelValues->Assign(source.m_labelValues.get());
    m_sourceType = source.m_sourceType;
    m_currency = source.m_currency;
    m_iterativeSerie = source.m_iterativeSerie;
    m_isAlias = source.m_isAlias;
    m_isDescription = source.m_isDescription;
    m_isName = source.m_isName;
    m_isfDataType = source.m_isfDataType;
    m_isfDescription = source.m_isfDescription;
    m_isfIterationPath = source.m_isfIterationPath;
    m_isfName = source.m_isfName;
}

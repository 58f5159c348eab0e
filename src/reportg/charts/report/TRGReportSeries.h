#pragma once
// What the seven report series add to their chart series, shared by all of
// them: the value sources of X, Y (not for a pie) and labels, where the
// points come from, the currency of currency values and the iterative
// settings (one series per occurrence of a base iteration, titled by one
// of its fields).
//
// Each report series derives from its chart series and from this class;
// the value sources are owned here and freed, giving back their field
// references, before the series' component part goes.
#include "RGSeriesTypes.h"
#include "TRGSeriesValue.h"
#include "TRGSeriesValueList.h"
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/base/RGValueKindIdents.h"

#include <QString>

#include <memory>

class TChartSeries;

class TRGReportSeries
{
public:
    virtual ~TRGReportSeries();
    TRGReportSeries(const TRGReportSeries &) = delete;
    TRGReportSeries &operator=(const TRGReportSeries &) = delete;

    TChartSeries &Series() const { return m_series; }

    TRGSeriesValue *RGXValues() const { return m_xValues.get(); }
    void SetRGXValues(const TRGSeriesValue *value) { m_xValues->Assign(value); }
    // Null for a pie.
    TRGSeriesValue *RGYValues() const { return m_yValues.get(); }
    void SetRGYValues(const TRGSeriesValue *value);
    TRGSeriesValue *RGLabelValues() const { return m_labelValues.get(); }
    void SetRGLabelValues(const TRGSeriesValue *value) { m_labelValues->Assign(value); }
    const TRGSeriesValueList &RGSeriesValueList() const { return m_valueList; }

    TTeeDataSourceStyle SourceType() const { return m_sourceType; }
    void SetSourceType(TTeeDataSourceStyle value) { m_sourceType = value; }
    TRGFieldCurrency Currency() const { return m_currency; }
    void SetCurrency(TRGFieldCurrency value) { m_currency = value; }
    bool IterativeSerie() const { return m_iterativeSerie; }
    void SetIterativeSerie(bool value) { m_iterativeSerie = value; }
    const QString &ISAlias() const { return m_isAlias; }
    void SetISAlias(const QString &value) { m_isAlias = value; }
    const QString &ISDescription() const { return m_isDescription; }
    void SetISDescription(const QString &value) { m_isDescription = value; }
    const QString &ISName() const { return m_isName; }
    void SetISName(const QString &value) { m_isName = value; }
    TRGDataType ISFDataType() const { return m_isfDataType; }
    void SetISFDataType(TRGDataType value) { m_isfDataType = value; }
    const QString &ISFDescription() const { return m_isfDescription; }
    void SetISFDescription(const QString &value) { m_isfDescription = value; }
    const QString &ISFIterationPath() const { return m_isfIterationPath; }
    void SetISFIterationPath(const QString &value) { m_isfIterationPath = value; }
    const QString &ISFName() const { return m_isfName; }
    void SetISFName(const QString &value) { m_isfName = value; }

    // Resolves the field lists of X, Y and labels, in that order, on the
    // report form that owns the series' chart (the series' own owner
    // without chart).
    void ResolveFieldLists();
    // Every report setting above from another report series, fields
    // counted again; the pie's missing Y is skipped either way.
    void AssignReportSettings(const TRGReportSeries &source);
    // The same from the series a new one replaces, when that one is a
    // report series too (its chart series' type changed).
    void TakeOverReportSettings(const TChartSeries &old);

    // The published report properties, after the chart series' own, in
    // stream order; hasY false for a pie.
    template <class T>
    static void PublishReportProperties(TPropertyPublisher<T> &p, bool hasY);

protected:
    TRGReportSeries(TChartSeries &series, bool hasY);

private:
    TChartSeries &m_series;
    std::unique_ptr<TRGSeriesValue> m_xValues;
    std::unique_ptr<TRGSeriesValue> m_yValues;
    std::unique_ptr<TRGSeriesValue> m_labelValues;
    TRGSeriesValueList m_valueList;
    TTeeDataSourceStyle m_sourceType = dsStyle_NoData;
    TRGFieldCurrency m_currency = rgfcReportCurrency;
    bool m_iterativeSerie = false;
    QString m_isAlias;
    QString m_isDescription;
    QString m_isName;
    TRGDataType m_isfDataType = rgdtNone;
    QString m_isfDescription;
    QString m_isfIterationPath;
    QString m_isfName;
};

template <class T>
void TRGReportSeries::PublishReportProperties(TPropertyPublisher<T> &p, bool hasY)
{
    using R = TRGReportSeries;
    p.object(
        "RGXValues", [](const T *s) { return s->RGXValues(); },
        [](T *s, TRGSeriesValue *v) { s->SetRGXValues(v); });
    if (hasY)
        p.object(
            "RGYValues", [](const T *s) { return s->RGYValues(); },
            [](T *s, TRGSeriesValue *v) { s->SetRGYValues(v); });
    p.object(
        "RGLabelValues", [](const T *s) { return s->RGLabelValues(); },
        [](T *s, TRGSeriesValue *v) { s->SetRGLabelValues(v); });
    p.enumeration(
        "SourceType", [](const T *s) { return s->R::SourceType(); },
        [](T *s, TTeeDataSourceStyle v) { s->R::SetSourceType(v); }, rgDataSourceStyleIdents());
    p.enumeration(
        "Currency", [](const T *s) { return s->R::Currency(); }, [](T *s, TRGFieldCurrency v) { s->R::SetCurrency(v); },
        rgFieldCurrencyIdents());
    p.boolean(
        "IterativeSerie", [](const T *s) { return s->IterativeSerie(); },
        [](T *s, bool v) { s->SetIterativeSerie(v); });
    p.string(
        "ISAlias", [](const T *s) { return s->ISAlias(); }, [](T *s, const QString &v) { s->SetISAlias(v); });
    p.string(
        "ISDescription", [](const T *s) { return s->ISDescription(); },
        [](T *s, const QString &v) { s->SetISDescription(v); });
    p.string(
        "ISName", [](const T *s) { return s->ISName(); }, [](T *s, const QString &v) { s->SetISName(v); });
    p.enumeration(
        "ISFDataType", [](const T *s) { return s->ISFDataType(); }, [](T *s, TRGDataType v) { s->SetISFDataType(v); },
        rgDataTypeIdents());
    p.string(
        "ISFDescription", [](const T *s) { return s->ISFDescription(); },
        [](T *s, const QString &v) { s->SetISFDescription(v); });
    p.string(
        "ISFIterationPath", [](const T *s) { return s->ISFIterationPath(); },
        [](T *s, const QString &v) { s->SetISFIterationPath(v); });
    p.string(
        "ISFName", [](const T *s) { return s->ISFName(); }, [](T *s, const QString &v) { s->SetISFName(v); });
}

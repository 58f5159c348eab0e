#pragma once
// A vertical bar series fed by the report.
#include "reportg/charts/model/TBarSeries.h"
#include "TRGReportSeries.h"

class TRGVertBarSeries : public TBarSeries, public TRGReportSeries
{
    DECLARE_CLASS(TRGVertBarSeries, TBarSeries)
public:
    static void PublishProperties(TPropertyPublisher<TRGVertBarSeries> &p) { PublishReportProperties(p, true); }

    explicit TRGVertBarSeries(TComponent *owner) : TBarSeries(owner), TRGReportSeries(*this, true) {}

    // Resolves the field lists once the stream is read.
    void Loaded() override
    {
        TBarSeries::Loaded();
        ResolveFieldLists();
    }
    QString EditorClassName() const override { return QStringLiteral("TRGGraBarSeriesEditorForm"); }
    void TakeOverFrom(const TChartSeries &old) override { TakeOverReportSettings(old); }
};

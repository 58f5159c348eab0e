#pragma once
// A horizontal bar series fed by the report.
#include "reportg/charts/model/THorizBarSeries.h"
#include "TRGReportSeries.h"

class TRGHorizBarSeries : public THorizBarSeries, public TRGReportSeries
{
    DECLARE_CLASS(TRGHorizBarSeries, THorizBarSeries)
public:
    static void PublishProperties(TPropertyPublisher<TRGHorizBarSeries> &p) { PublishReportProperties(p, true); }

    explicit TRGHorizBarSeries(TComponent *owner) : THorizBarSeries(owner), TRGReportSeries(*this, true) {}

    // Resolves the field lists once the stream is read.
    void Loaded() override
    {
        THorizBarSeries::Loaded();
        ResolveFieldLists();
    }
    QString EditorClassName() const override { return QStringLiteral("TRGGraBarSeriesEditorForm"); }
    void TakeOverFrom(const TChartSeries &old) override { TakeOverReportSettings(old); }
};

#pragma once
// A line series fed by the report.
#include "reportg/charts/model/TLineSeries.h"
#include "TRGReportSeries.h"

class TRGLineSeries : public TLineSeries, public TRGReportSeries
{
    DECLARE_CLASS(TRGLineSeries, TLineSeries)
public:
    static void PublishProperties(TPropertyPublisher<TRGLineSeries> &p) { PublishReportProperties(p, true); }

    explicit TRGLineSeries(TComponent *owner) : TLineSeries(owner), TRGReportSeries(*this, true) {}

    // Resolves the field lists once the stream is read.
    void Loaded() override
    {
        TLineSeries::Loaded();
        ResolveFieldLists();
    }
    QString EditorClassName() const override { return QStringLiteral("TRGGraCustomSeriesEditorForm"); }
    void TakeOverFrom(const TChartSeries &old) override { TakeOverReportSettings(old); }
};

#pragma once
// A fast line series fed by the report.
#include "reportg/charts/model/TFastLineSeries.h"
#include "TRGReportSeries.h"

class TRGFastLineSeries : public TFastLineSeries, public TRGReportSeries
{
    DECLARE_CLASS(TRGFastLineSeries, TFastLineSeries)
public:
    static void PublishProperties(TPropertyPublisher<TRGFastLineSeries> &p) { PublishReportProperties(p, true); }

    explicit TRGFastLineSeries(TComponent *owner) : TFastLineSeries(owner), TRGReportSeries(*this, true) {}

    // Resolves the field lists once the stream is read.
    void Loaded() override
    {
        TFastLineSeries::Loaded();
        ResolveFieldLists();
    }
    QString EditorClassName() const override { return QStringLiteral("TRGGraFastLineSeriesEditorForm"); }
    void TakeOverFrom(const TChartSeries &old) override { TakeOverReportSettings(old); }
};

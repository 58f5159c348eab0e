#pragma once
// A point series fed by the report.
#include "reportg/charts/model/TPointSeries.h"
#include "TRGReportSeries.h"

class TRGPointSeries : public TPointSeries, public TRGReportSeries
{
    DECLARE_CLASS(TRGPointSeries, TPointSeries)
public:
    static void PublishProperties(TPropertyPublisher<TRGPointSeries> &p) { PublishReportProperties(p, true); }

    explicit TRGPointSeries(TComponent *owner) : TPointSeries(owner), TRGReportSeries(*this, true) {}

    // Resolves the field lists once the stream is read.
    void Loaded() override
    {
        TPointSeries::Loaded();
        ResolveFieldLists();
    }
    QString EditorClassName() const override { return QStringLiteral("TRGGraSeriesPointerEditorForm"); }
    void TakeOverFrom(const TChartSeries &old) override { TakeOverReportSettings(old); }
};

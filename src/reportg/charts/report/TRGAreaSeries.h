#pragma once
// An area series fed by the report.
#include "reportg/charts/model/TAreaSeries.h"
#include "TRGReportSeries.h"

class TRGAreaSeries : public TAreaSeries, public TRGReportSeries
{
    DECLARE_CLASS(TRGAreaSeries, TAreaSeries)
public:
    static void PublishProperties(TPropertyPublisher<TRGAreaSeries> &p) { PublishReportProperties(p, true); }

    explicit TRGAreaSeries(TComponent *owner) : TAreaSeries(owner), TRGReportSeries(*this, true) {}

    // Resolves the field lists once the stream is read.
    void Loaded() override
    {
        TAreaSeries::Loaded();
        ResolveFieldLists();
    }
    QString EditorClassName() const override { return QStringLiteral("TRGGraAreaSeriesEditorForm"); }
    void TakeOverFrom(const TChartSeries &old) override { TakeOverReportSettings(old); }
};

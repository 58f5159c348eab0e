#pragma once
// A pie fed by the report: an X source and labels, no Y source.
#include "reportg/charts/model/TPieSeries.h"
#include "TRGReportSeries.h"

class TRGPieSeries : public TPieSeries, public TRGReportSeries
{
    DECLARE_CLASS(TRGPieSeries, TPieSeries)
public:
    static void PublishProperties(TPropertyPublisher<TRGPieSeries> &p) { PublishReportProperties(p, false); }

    explicit TRGPieSeries(TComponent *owner) : TPieSeries(owner), TRGReportSeries(*this, false) {}

    // Resolves the field lists once the stream is read.
    void Loaded() override
    {
        TPieSeries::Loaded();
        ResolveFieldLists();
    }
    QString EditorClassName() const override { return QStringLiteral("TRGGraPieSeriesEditorForm"); }
    void TakeOverFrom(const TChartSeries &old) override { TakeOverReportSettings(old); }
};

#pragma once
// Small charts for the renderer's tests: a form holding one chart and the
// series the test adds, with fixed points.
#include "reportg/charts/model/TCustomChart.h"
#include "platform/controls/THeadlessForm.h"

#include <memory>

namespace charttest {

struct SampleChart
{
    SampleChart()
        : form(std::make_unique<THeadlessForm>(nullptr)), chart(new TCustomChart(form.get()))
    {
        chart->SetName(QStringLiteral("Graphe"));
        chart->Title()->Text()->SetText(QStringLiteral("Ventes"));
    }
    template <class S>
    S *add(const QString &title, std::initializer_list<double> ys, std::initializer_list<const char *> labels = {})
    {
        auto *series = new S(form.get());
        series->SetName(QStringLiteral("Serie%1").arg(chart->SeriesCount() + 1));
        series->SetTitle(title);
        series->SetParentChart(chart);
        auto label = labels.begin();
        for (double y : ys) {
            const QString text = label != labels.end() ? QString::fromUtf8(*label) : QString();
            // Values of horizontal bars lie along X.
            if (series->YMandatory())
                series->Add(y, text);
            else
                series->AddXY(y, series->Count(), text);
            if (label != labels.end())
                ++label;
        }
        return series;
    }

    std::unique_ptr<THeadlessForm> form;
    TCustomChart *chart;
};

} // namespace charttest

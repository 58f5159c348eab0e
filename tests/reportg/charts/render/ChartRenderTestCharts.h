#pragma once
// Small charts for the renderer's tests: a form holding one chart, drawn
// flat unless the test asks for depth, and the series the test adds, with
// fixed points; their golden page records.
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/render/ChartRenderer.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/print/PageRecordJson.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace charttest {

inline const QSize kSize(320, 220);

// The dump compared with the golden file of that name (written first when
// QUENOR_WRITE_GOLDEN is set); with QUENOR_CHART_PNG set, the record is
// also played into a PNG of that folder to be looked at.
inline void expectGolden(const TCustomChart &chart, const QString &name)
{
    const std::shared_ptr<PageRecord> record = ChartRenderer::Record(chart, kSize);
    const QByteArray dump = PageRecordJson::dump(*record);
    const QString path = QStringLiteral(QUENOR_CORPUS_DIR "/reportg/charts/") + name + QStringLiteral(".json");
    if (qEnvironmentVariableIsSet("QUENOR_WRITE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(path);
        out.write(dump);
    }
    if (qEnvironmentVariableIsSet("QUENOR_CHART_PNG")) {
        QImage image(kSize * 2, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        QPainter painter(&image);
        PagePlayer::play(*record, painter, 2, 2);
        painter.end();
        image.save(QDir(qEnvironmentVariable("QUENOR_CHART_PNG")).filePath(name + QStringLiteral(".png")));
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << qPrintable(path);
    EXPECT_EQ(QString::fromUtf8(dump), QString::fromUtf8(in.readAll())) << qPrintable(name);
}

struct SampleChart
{
    SampleChart()
        : form(std::make_unique<THeadlessForm>(nullptr)), chart(new TCustomChart(form.get()))
    {
        chart->SetName(QStringLiteral("Graphe"));
        chart->Title()->Text()->SetText(QStringLiteral("Ventes"));
        chart->SetView3D(false);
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

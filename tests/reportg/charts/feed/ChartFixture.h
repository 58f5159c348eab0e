#pragma once
// A report form holding one report chart, fed by the chart feeder from a
// host answering iterations and field values from tables. Points are read
// back as "X;Y;label" texts.
#include "reportg/engine/support/EngineFixture.h"

#include "fixtures/reportg/ReportBuilder.h"
#include "fixtures/reportg/TableHost.h"
#include "platform/component/ClassRegistry.h"
#include "reportg/charts/feed/TRGChartFeeder.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGCustomFieldList.h"
#include "reportg/charts/report/TRGReportSeries.h"
#include "reportg/charts/report/TRGSeriesValue.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <QStringList>

#include <memory>

namespace charttest {

class ChartFixture
{
public:
    ChartFixture()
    {
        RegisterReportModelClasses();
        RegisterReportSeriesClasses();
        RegisterClasses({TRGChart::StaticClass(), TRGChartControl::StaticClass()});
        host = new rgfixtures::TableHost(builder.report());
        chart = new TRGChart(&builder.form());
        chart->SetName(QStringLiteral("Graphe"));
        chart->SetParent(&builder.form());
    }

    // A report series of class S named name on the chart.
    template <class S>
    S *addSeries(const QString &name = QStringLiteral("Serie"))
    {
        auto *series = new S(&builder.form());
        series->SetName(name);
        series->SetParentChart(chart->RGChartControl());
        return series;
    }
    // A source fed by field name of iteration (rgvtIteratField), or by the
    // calculated or total field name (rgvtCalTotField).
    static void fromIteration(TRGSeriesValue *source, const QString &iteration, const QString &field,
                              TRGDataType type, TRGValueType kind = rgvtIteratField)
    {
        source->SetValueType(kind);
        source->SetIIName(iteration);
        source->SetIFName(field);
        source->SetIFDataType(type);
    }
    // A source listing report fields.
    static void fromList(TRGSeriesValue *source, const QList<TRGCustomField *> &fields)
    {
        source->SetValueType(rgvtListField);
        for (TRGCustomField *field : fields)
            source->CustomFieldList()->Add(field ? field->Name() : QString(), field);
    }
    // Fields of the form holding a value, as the host left them.
    TRGCustomField *text(const QString &name, const QString &value)
    {
        TRGCustomField *field = builder.addUniqueField(name, name, rgdtAlphanumeric);
        field->Value() = TRGData::alphanumeric(value);
        return field;
    }
    TRGCustomField *number(const QString &name, double value)
    {
        TRGCustomField *field = builder.addUniqueField(name, name, rgdtNumeric);
        field->Value() = TRGData::numeric(value);
        return field;
    }

    // The engine, made once (not started: feeding needs no page).
    TRGPrint &print()
    {
        if (!m_print)
            m_print = std::make_unique<TRGPrint>(&builder.report(), TRGGenerateParams());
        return *m_print;
    }
    // The engine's chart feeder, made with the engine.
    TRGChartFeeder &feeder() { return print().KindState<TRGChartFeeder>(); }
    void feed() { feeder().FeedChart(chart); }
    TCustomChart &control() { return *chart->RGChartControl(); }

    // "X;Y;label" of every point of series.
    static QStringList points(const TChartSeries *series)
    {
        QStringList result;
        for (int i = 0; i < series->Count(); ++i)
            result << QStringLiteral("%1;%2;%3").arg(series->XValue(i)).arg(series->YValue(i)).arg(series->XLabel(i));
        return result;
    }
    // The calls of the host of that kind ("NeedIteration").
    QStringList callsOf(const QString &kind) const
    {
        QStringList result;
        for (const QString &call : host->calls)
            if (call.startsWith(kind + QLatin1Char(' ')))
                result << call;
        return result;
    }

    enginetest::EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    rgfixtures::TableHost *host = nullptr;
    TRGChart *chart = nullptr;

private:
    std::unique_ptr<TRGPrint> m_print;
};

} // namespace charttest

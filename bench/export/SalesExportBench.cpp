// The sales report of the test fixtures (loaded from its text form: word-
// wrapped labels, groups, totals, calculated fields, nulls) exported by the
// layout engine's export run, 2,000 and 20,000 rows, as text and as XML. Ten
// times the rows should take about ten times the time: "ratio" is the time
// of 20,000 rows over 2,000's (linear: about 10).
#include "../support/ReportBenchServices.h"
#include "fixtures/reportg/SalesReport.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace {

std::map<std::pair<int, int>, double> g_seconds; // (type, rows) -> seconds

void exportSales(benchmark::State &state, TRGExportFileType type)
{
    bench::installReportBenchServices();
    const int rows = int(state.range(0));
    const QList<rgfixtures::Sale> sales = rgfixtures::salesOf(rows);
    QTemporaryDir folder;
    const QString path = folder.filePath(type == rgeftXML ? QStringLiteral("ventes.xml") : QStringLiteral("ventes.txt"));
    double seconds = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rgfixtures::SalesReport report(sales);
        TRGExport &settings = *report.report().Export();
        settings.SetFileType(type);
        settings.SetFileWriteMode(rgwmErase);
        settings.SetXMLFileWriteMode(rgwmErase);
        settings.SetSeparateChar(QLatin1Char(';'));
        settings.SetXMLContextForm(QStringLiteral("Ventes"));
        dynamic_cast<TRGIteration *>(report.form().FindComponent(QStringLiteral("itVentes")))
            ->SetXMLRelativeContext(QStringLiteral("Vente"));
        (type == rgeftXML ? settings.XMLFileName() : settings.FileName())
            ->SetExpression(QStringLiteral("\"%1\"").arg(path));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            TRGPrint print(&report.report(), TRGGenerateParams());
            print.Start(2);
            while (!print.IsGenerationDone())
                if (print.GeneratePage() == 0)
                    break;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bytes = QFileInfo(path).size();
    }
    g_seconds[{int(type), rows}] = seconds;
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["file_kb"] = double(bytes) / 1024;
    if (rows == 20000 && g_seconds.count({int(type), 2000}) && g_seconds[{int(type), 2000}] > 0)
        state.counters["ratio"] = seconds / g_seconds[{int(type), 2000}];
}

void BM_SalesExportText(benchmark::State &state)
{
    exportSales(state, rgeftText);
}

void BM_SalesExportXML(benchmark::State &state)
{
    exportSales(state, rgeftXML);
}

} // namespace

BENCHMARK(BM_SalesExportText)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SalesExportXML)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The full table report (title band, table head, 10,000 rows with their
// column lines, table foot) written to PDF through the printer object, and
// the same text and lines drawn by a plain QPainter/QPdfWriter loop.
// Target: "ratio" (report / plain loop, processor time of the running
// thread) at most 2.5. Pages per second of the report are given as a
// counter; each time is the fastest of the runs.
#include "PlainPdfPages.h"
#include "TableReport.h"

#include "../support/ReportBenchServices.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/QtTextMeasurer.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/core/TRGGenerateParams.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/printer/RGPrinter.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int Rows = 10000;

double tablePdfThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void installTablePdfServices()
{
    bench::installReportBenchServices();
}

// The report's pages recorded as a preview makes them, kept as plain steps.
bench::PlainPdfPages recordedPages(bench::TableReport &table)
{
    bench::PlainPdfPages pages;
    {
        TRGPrint print(&table.report(), TRGGenerateParams());
        print.Start(0);
        while (!print.IsGenerationDone()) {
            if (print.GeneratePage() == 0)
                break;
            TRGPageInfos *infos = print.GetPageInfos();
            pages.add(infos->Items(infos->Count() - 1)->GetMetafile());
            table.host->calls.clear();
        }
    }
    return pages;
}

// Every page printed into fileName through the printer object in PDF
// mode; the number of pages.
int printToPdf(bench::TableReport &table, const QString &fileName)
{
    TRGPrinter &printer = dynamic_cast<TRGPrinter &>(rgPrinter());
    printer.SetPDFMode(true);
    printer.OutputFileName = fileName;
    TRGGenerateParams params;
    params.PDFParams.Enabled = true;
    int pages = 0;
    {
        TRGPrint print(&table.report(), params);
        print.Start(1);
        while (!print.IsGenerationDone()) {
            if (print.GeneratePage() == 0)
                break;
            table.host->calls.clear();
        }
        pages = print.PageCount;
    }
    printer.SetPDFMode(false);
    return pages;
}

double fastestOf(double best, double seconds)
{
    return best > 0 && best < seconds ? best : seconds;
}

void TableReportToPdf(benchmark::State &state)
{
    installTablePdfServices();
    QTemporaryDir dir;
    bench::TableReport table(Rows);
    // Fields show their values, as the report's preview and print do.
    table.report().SetShownInPreview(true);
    const bench::PlainPdfPages plainPages = recordedPages(table);
    double report = 0;
    double plain = 0;
    int pages = 0;
    for (auto _ : state) {
        double start = tablePdfThreadSeconds();
        pages = printToPdf(table, dir.filePath(QStringLiteral("rapport.pdf")));
        report = fastestOf(report, tablePdfThreadSeconds() - start);

        start = tablePdfThreadSeconds();
        plainPages.write(dir.filePath(QStringLiteral("simple.pdf")));
        plain = fastestOf(plain, tablePdfThreadSeconds() - start);
    }
    if (pages != plainPages.pageCount())
        state.SkipWithError("the PDF and the recorded pages differ in number");
    state.counters["pages"] = pages;
    state.counters["steps_per_page"] = pages > 0 ? double(plainPages.stepCount()) / pages : 0;
    state.counters["report_ms"] = report * 1000;
    state.counters["plain_ms"] = plain * 1000;
    state.counters["pages_per_s"] = report > 0 ? pages / report : 0;
    state.counters["ratio"] = plain > 0 ? report / plain : 0;
    state.counters["pdf_kb"] = double(QFileInfo(dir.filePath(QStringLiteral("rapport.pdf"))).size()) / 1024;
}
BENCHMARK(TableReportToPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

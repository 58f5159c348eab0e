// A list report of 8 text columns generated into page records (the
// preview's run mode) with the recursive layout, over 10,000 and 20,000
// rows. Target: 20,000 rows take at most 2.2 times the time of 10,000
// ("ratio" on the larger one's line). Pages per second and the peak
// memory per page are given as counters.
#include "../support/PeakMemory.h"
#include "fixtures/reportg/ReportBuilder.h"
#include "fixtures/reportg/TableHost.h"
#include "platform/print/PrinterBackend.h"
#include "../support/ReportBenchServices.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/QtTextMeasurer.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/printer/RGPrinter.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace {

constexpr int Columns = 8;
// Shared by the runs of GenerateList: each stores its seconds under its row count, so that a later
// run can compare itself with an earlier one.
std::map<int, double> g_secondsByRows;

void installLayoutBenchServices()
{
    bench::installReportBenchServices();
}

// A body with iteration LIGNES of one line of 8 text columns.
struct ListReport
{
    explicit ListReport(int rows)
    {
        TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 1000);
        TRGIteration *lines = builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 10, 18);
        QList<rgfixtures::TableRow> table;
        table.reserve(rows);
        for (int row = 1; row <= rows; ++row) {
            // The keys C0 to C7 are the names the iterate fields below are bound to; the two must
            // change together.
            rgfixtures::TableRow values;
            for (int column = 0; column < Columns; ++column)
                values.insert(QStringLiteral("C%1").arg(column),
                              QStringLiteral("Ligne %1 colonne %2").arg(row).arg(column));
            table << values;
        }
        for (int column = 0; column < Columns; ++column) {
            TRGCustomField *field = builder.addIterateField(QStringLiteral("Champ%1").arg(column),
                                                            QStringLiteral("C%1").arg(column), rgdtAlphanumeric, lines);
            // Columns start every 85 units and are 82 wide, leaving a gap of 3: column 0 covers 4
            // to 86, column 7 starts at 4 + 7 * 85 = 599 and ends at 681.
            builder.addFieldControl(QStringLiteral("Colonne%1").arg(column), field, lines,
                                    QRect(4 + column * 85, 1, 82, 16));
        }
        host = new rgfixtures::TableHost(builder.report());
        // The name must be the one given to the iteration above, LIGNES.
        host->setRows(QStringLiteral("LIGNES"), table);
    }

    // Every page generated; the number of pages.
    int generate()
    {
        TRGPrint print(&builder.report(), TRGGenerateParams());
        print.Start(0);
        while (!print.IsGenerationDone()) {
            // A zero return ends the loop even when IsGenerationDone() still says no, so a
            // generation that stops producing pages cannot loop forever.
            if (print.GeneratePage() == 0)
                break;
            // Emptied after each page, otherwise the entries would pile up with the page count and
            // weigh on the peak memory.
            host->calls.clear();
        }
        return print.PageCount;
    }

    rgfixtures::ReportBuilder builder;
    rgfixtures::TableHost *host = nullptr;
};

void GenerateList(benchmark::State &state)
{
    installLayoutBenchServices();
    const int rows = int(state.range(0));
    // Built before the loop, so that making the table's texts counts neither in the time nor in
    // the memory above the reset.
    ListReport report(rows);
    bench::PeakMemory memory;
    int pages = 0;
    double seconds = 0;
    double peakKb = 0;
    for (auto _ : state) {
        memory.reset();
        const auto start = std::chrono::steady_clock::now();
        pages = report.generate();
        // Assigned, not summed: with several iterations the counters would describe the last one
        // only.
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peakKb = memory.aboveResetKb();
    }
    g_secondsByRows[rows] = seconds;
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = seconds > 0 ? pages / seconds : 0;
    state.counters["peak_kb_per_page"] = pages > 0 ? peakKb / pages : 0;
    // Needs the 10,000 run to have come first; when it is filtered out, no ratio is shown. count()
    // is asked before operator[], which would insert a zero entry. For example, 2.0 s then 4.2 s
    // gives 2.1, within the target.
    if (rows == 20000 && g_secondsByRows.count(10000) && g_secondsByRows[10000] > 0)
        state.counters["ratio"] = seconds / g_secondsByRows[10000];
}
// The order of the Args matters: the smaller size must run first for the ratio.
BENCHMARK(GenerateList)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

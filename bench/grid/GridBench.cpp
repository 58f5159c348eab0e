// Scrolling a framework grid page by page through a large in-memory dataset,
// each page painted: time per PageDown, and the resident memory the grid adds
// beyond the dataset (it only reads the rows on screen, so it should not grow
// with the row count). Rows: GRID_ROWS (200,000 by default); the memory
// benchmark also runs on a tenth of them for comparison, and the dataset is
// walked alone to tell its own memory from the grid's. In the sanitizer build,
// ASAN_OPTIONS=quarantine_size_mb=0:max_malloc_fill_size=0:malloc_context_size=0
// keeps the allocator's bookkeeping out of the figures.
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const int Rows = std::getenv("GRID_ROWS") ? std::atoi(std::getenv("GRID_ROWS")) : 200000;

long currentRssKb()
{
    long pages = 0;
    long resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::unique_ptr<TMemDataSet> makeArticles(int rows)
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 12);
    ds->FieldDefs().Add(QStringLiteral("Libelle"), ftString, 30);
    ds->FieldDefs().Add(QStringLiteral("Taux"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("Prix"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("Actif"), ftBoolean);
    ds->CreateDataSet();
    TField *code = ds->FieldByName(QStringLiteral("Code"));
    TField *label = ds->FieldByName(QStringLiteral("Libelle"));
    TField *rate = ds->FieldByName(QStringLiteral("Taux"));
    TField *price = ds->FieldByName(QStringLiteral("Prix"));
    TField *active = ds->FieldByName(QStringLiteral("Actif"));
    for (int i = 0; i < rows; ++i) {
        ds->Append();
        code->SetAsString(QStringLiteral("ART%1").arg(i, 7, 10, QLatin1Char('0')));
        label->SetAsString(QStringLiteral("Article numéro %1").arg(i));
        rate->SetAsFloat(i % 3 == 0 ? 20.0 : 5.5);
        price->SetAsFloat(i * 0.25);
        active->SetAsBoolean(i % 2 == 0);
        ds->Post();
    }
    ds->First();
    return ds;
}

void pageDownAndPaint(TKDGrid *grid)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    QCoreApplication::sendPostedEvents();
    // GRID_NO_PAINT=1 measures the moves alone.
    static const bool paint = qEnvironmentVariableIsEmpty("GRID_NO_PAINT");
    if (paint)
        grid->viewport()->repaint();
}

struct Scene
{
    std::unique_ptr<TMemDataSet> ds;
    TDataSource source;
    std::unique_ptr<TKDGrid> grid;

    // framed: one fixed data column and two footer rows, as the wizard's
    // price page shows totals under its columns.
    explicit Scene(int rows, bool framed = false) : ds(makeArticles(rows))
    {
        source.SetDataSet(ds.get());
        grid = std::make_unique<TKDGrid>();
        grid->resize(900, 700);
        grid->SetDataSource(&source);
        grid->KDColumns()->RebuildColumns();
        grid->SetReadOnly(true);
        if (framed) {
            grid->SetOptions(kdgoTitles | kdgoIndicator | kdgoColLines | kdgoRowLines);
            grid->SetFixedCols(2);
            for (int i = 0; i < grid->KDColumns()->Count(); ++i)
                grid->GetKDColumn(i)->FooterTexts = QStringList{QStringLiteral("Total"), QStringLiteral("Moyenne")};
            grid->SetFooterRowCount(2);
        }
        grid->show();
        QApplication::processEvents();
    }
    ~Scene()
    {
        grid.reset();
        source.SetDataSet(nullptr);
    }

    // One PageDown through the key pipeline, the grid's posted messages
    // handled as the event loop would, then the page painted.
    void pageDown() { pageDownAndPaint(grid.get()); }
};

// Arg 1: with a fixed column and footer rows.
void BM_PageDownAndPaint(benchmark::State &state)
{
    Scene scene(Rows, state.range(0) != 0);
    long pages = 0;
    for (auto _ : state) {
        if (scene.ds->Eof()) {
            state.PauseTiming();
            scene.ds->First();
            state.ResumeTiming();
        }
        scene.pageDown();
        ++pages;
    }
    state.counters["rows"] = Rows;
    state.counters["rows_on_screen"] = scene.grid->VisibleRowCount();
    state.counters["ms_per_page"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_mb"] = peakRssKb() / 1024.0;
}
BENCHMARK(BM_PageDownAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Memory the grid adds while scrolling through every row, for two sizes.
void BM_ScrollWholeDatasetMemory(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto ds = makeArticles(rows);
        const long beforeGrid = currentRssKb();
        TDataSource source;
        source.SetDataSet(ds.get());
        auto grid = std::make_unique<TKDGrid>();
        grid->resize(900, 700);
        grid->SetDataSource(&source);
        grid->KDColumns()->RebuildColumns();
        grid->SetReadOnly(true);
        grid->show();
        QApplication::processEvents();
        state.ResumeTiming();
        long pages = 0;
        while (!ds->Eof()) {
            pageDownAndPaint(grid.get());
            ++pages;
        }
        state.PauseTiming();
        state.counters["pages"] = static_cast<double>(pages);
        state.counters["grid_rss_kb"] = static_cast<double>(currentRssKb() - beforeGrid);
        grid.reset();
        source.SetDataSet(nullptr);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ScrollWholeDatasetMemory)->Arg(Rows / 10)->Arg(Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same walk without a grid, each row's values read as the grid shows
// them: what the dataset alone adds while it is scrolled through.
void BM_ScrollDatasetAloneMemory(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto ds = makeArticles(rows);
        const long before = currentRssKb();
        state.ResumeTiming();
        while (!ds->Eof()) {
            for (int r = 0; r < 35 && !ds->Eof(); ++r) {
                for (int f = 0; f < ds->FieldCount(); ++f)
                    benchmark::DoNotOptimize(ds->Fields(f)->DisplayText());
                ds->Next();
            }
        }
        state.PauseTiming();
        state.counters["dataset_rss_kb"] = static_cast<double>(currentRssKb() - before);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ScrollDatasetAloneMemory)->Arg(Rows / 10)->Arg(Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// A proposals-like grid (8 columns: codes, label, rate, amounts, date) over
// an in-memory dataset of 20,000 and 40,000 rows, printed through grid
// printing: the template streamed, the table built, every page generated,
// then every page played on the printer object's "PDF" printer, as the
// preview's "print all pages" does, but without a preview window: the run's
// standard preview is replaced by one that does just that when shown.
//
// Targets, on the 40,000-row line:
//   "vs_reference" pages per second of the reference / of grid printing,
//     at most 5; the reference draws the same cells, texts and lines per
//     page straight onto a QPdfWriter;
//   "time_ratio" time at 40,000 / time at 20,000, at most 2.2;
//   "records_ratio" bytes of the page records the run holds once every
//     page is generated, 40,000 / 20,000, at most 2.2 ("peak_ratio": the
//     same for the peak resident memory of the print).
#include "../support/ReportBenchServices.h"
#include "../support/PeakMemory.h"

#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/printer/RGPrinter.h"
#include "reportg/preview/TRGPreviewPrinting.h"
#include "reportg/table/gridprint/TGridPrint.h"
#include "reportg/table/gridprint/TfAssistantGridEdition.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

// Processor time of the running thread, which does all the work: steadier
// than the wall clock on a machine shared with other jobs.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double secondsSince(double start)
{
    return threadSeconds() - start;
}

// The PDF file the "PDF" printer asks for; messages go to stderr.
class BenchUserInterface : public IRGReportUserInterface
{
public:
    QString pdfFile;
    void ShowMessage(const QString &text, const QString &, TRGMessageKind) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool ConfirmWarning(const QString &, const QString &) override { return true; }
    bool ChooseSaveFileName(const TRGSaveFileDialog &, QString &fileName) override
    {
        fileName = pdfFile;
        return true;
    }
};

BenchUserInterface &benchUi()
{
    static BenchUserInterface ui;
    return ui;
}

void installGridPrintBenchServices()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    bench::installReportBenchServices(&benchUi());
}

// What one print measured.
struct PrintFigures
{
    int pages = 0;
    int rows = 0;
    double buildSeconds = 0; // from Print to the preview being shown
    double generateSeconds = 0;
    double printSeconds = 0;
    double totalSeconds = 0;
    qint64 recordBytes = 0;
    qint64 storeBytes = 0;
    double peakKb = 0;
    std::vector<double> pageSeconds;
    // Mean generation time of the last tenth of the pages over that of the
    // first tenth: near 1 when a page's cost does not grow with the run.
    double lateOverEarly() const
    {
        const std::size_t tenth = pageSeconds.size() / 10;
        if (tenth == 0)
            return 0;
        double early = 0;
        double late = 0;
        for (std::size_t i = 0; i < tenth; ++i) {
            early += pageSeconds[i];
            late += pageSeconds[pageSeconds.size() - 1 - i];
        }
        return early > 0 ? late / early : 0;
    }
    // The first page's geometry, for the reference.
    int rowsPerPage = 0;
    bool landscape = false;
};

// The standard preview's stand-in: shown, it generates every page, notes
// what the page records hold, then plays every page on the printer object
// as "print all pages" does.
class PrintingPreview : public TRGPreview, public TRGPreviewForm
{
public:
    PrintingPreview(PrintFigures &figures, double start, bench::PeakMemory &memory)
        : m_figures(figures), m_start(start), m_memory(memory)
    {
    }

    TRGPreviewForm *Form() override { return this; }
    void LinkPrint(IRGPrint *print) override { m_print = dynamic_cast<TRGPrint *>(print); }
    bool LastPage() override
    {
        generateAll();
        return true;
    }
    void ConnectFieldHelp() override {}

    bool IsStandardPreview() const override { return false; }
    void HideZoomButtons() override {}
    void HidePDFButtons() override {}
    void SetCaption(const QString &) override {}
    void Show() override { ShowModal(); }
    void ShowModal() override
    {
        m_figures.buildSeconds = secondsSince(m_start);
        double step = threadSeconds();
        generateAll();
        m_figures.generateSeconds = secondsSince(step);
        TRGPageInfos *pages = m_print->GetPageInfos();
        m_figures.pages = pages->Count();
        // What the run holds in memory; drawings kept in the page store are
        // counted by the store's file size apart.
        for (int i = 0; i < pages->Count(); ++i)
            if (pages->Items(i)->IsMetafileInMemory())
                m_figures.recordBytes += pages->Items(i)->GetMetafile().byteSize();
        if (const auto *store = m_print->PageStore())
            m_figures.storeBytes = store->FileSize();
        m_figures.peakKb = m_memory.aboveResetKb();
        step = threadSeconds();
        printAll(*pages);
        m_figures.printSeconds = secondsSince(step);
    }

private:
    // Each page's generation time is kept: a page that costs more the more
    // pages were made before it shows up within one run, whatever the load
    // of the machine does between runs.
    void generateAll()
    {
        while (!m_print->IsGenerationDone()) {
            const double start = threadSeconds();
            if (m_print->GeneratePage() == 0)
                break;
            m_figures.pageSeconds.push_back(secondsSince(start));
        }
    }

    void printAll(TRGPageInfos &pages)
    {
        auto &printer = dynamic_cast<TRGPrinter &>(rgPrinter());
        const TRGReport *report = m_print->Report();
        printer.BeginDoc();
        for (int i = 0; i < pages.Count(); ++i) {
            TRGPageInfo &page = *pages.Items(i);
            if (page.DeviceMode())
                printer.SetPageSetup(*page.DeviceMode());
            const PageRecord &record = page.GetMetafile();
            TRGPrintPlacement placement;
            placement.MarginLeft = report->MarginLeft();
            placement.MarginTop = report->MarginTop();
            placement.LeftWaste = page.LeftWaste;
            placement.TopWaste = page.TopWaste;
            placement.PageWidth = page.PageWidth;
            placement.ScaleX = record.header().DpiX / 96.0;
            placement.ScaleY = record.header().DpiY / 96.0;
            placement.Alignment = page.Alignment;
            placement.ContentRight = page.ContentRight;
            const QPoint offset = rgPrintOffsets(placement);
            printer.NewPage();
            printer.StartPage();
            printer.DrawMetafile(offset.x(), offset.y(), record);
            printer.EndPage();
            if (i == 0)
                m_figures.landscape = record.header().PageSize.width() > record.header().PageSize.height();
        }
        printer.EndDoc();
    }

    PrintFigures &m_figures;
    double m_start;
    bench::PeakMemory &m_memory;
    TRGPrint *m_print = nullptr;
};

// The proposals: price list, article, label, unit, rate, old price incl.
// tax, new price excl. and incl. tax, date.
struct ProposalColumn
{
    const char *field;
    TFieldType type;
    int size;
    const char *title;
    int width;
    const char *format;
};

const ProposalColumn ProposalColumns[] = {
    {"CODETARIF", ftString, 6, "Tarif", 48, nullptr},
    {"CODEART", ftString, 15, "Article", 90, nullptr},
    {"LIBELLE", ftString, 40, "Désignation", 190, nullptr},
    {"TAUX", ftFloat, 0, "Taux", 52, "0.00 %"},
    {"ANCIENTTC", ftFloat, 0, "Ancien TTC", 84, "# ##0.00 €"},
    {"NOUVEAUHT", ftFloat, 0, "Nouveau HT", 84, "# ##0.00 €"},
    {"NOUVEAUTTC", ftFloat, 0, "Nouveau TTC", 84, "# ##0.00 €"},
    {"DATEEFFET", ftDate, 0, "Date d'effet", 76, nullptr},
};

QString proposalText(int column, int row)
{
    switch (column) {
    case 0: return QStringLiteral("T%1").arg(row % 7 + 1);
    case 1: return QStringLiteral("ART%1").arg(row, 8, 10, QLatin1Char('0'));
    case 2: return QStringLiteral("Article de la proposition numéro %1").arg(row);
    case 3: return row % 3 == 0 ? QStringLiteral("19,60 %") : QStringLiteral("5,50 %");
    case 4: return QStringLiteral("%1,%2 €").arg(row % 900 + 10).arg(row % 100, 2, 10, QLatin1Char('0'));
    case 5: return QStringLiteral("%1,%2 €").arg(row % 800 + 8).arg(row % 97, 2, 10, QLatin1Char('0'));
    case 6: return QStringLiteral("%1,%2 €").arg(row % 950 + 9).arg(row % 89, 2, 10, QLatin1Char('0'));
    default: return QStringLiteral("01/01/2027");
    }
}

struct ProposalGrid
{
    explicit ProposalGrid(int rows)
    {
        for (const ProposalColumn &c : ProposalColumns)
            dataset.FieldDefs().Add(QString::fromLatin1(c.field), c.type, c.size);
        dataset.CreateDataSet();
        for (const ProposalColumn &c : ProposalColumns)
            if (c.format)
                dataset.FieldByName(QString::fromLatin1(c.field))->SetDisplayFormat(QString::fromUtf8(c.format));
        for (int row = 0; row < rows; ++row) {
            dataset.Append();
            dataset.Fields(0)->SetAsString(proposalText(0, row));
            dataset.Fields(1)->SetAsString(proposalText(1, row));
            dataset.Fields(2)->SetAsString(proposalText(2, row));
            dataset.Fields(3)->SetAsFloat(row % 3 == 0 ? 19.6 : 5.5);
            dataset.Fields(4)->SetAsFloat(row % 900 + 10 + (row % 100) / 100.0);
            dataset.Fields(5)->SetAsFloat(row % 800 + 8 + (row % 97) / 100.0);
            dataset.Fields(6)->SetAsFloat(row % 950 + 9 + (row % 89) / 100.0);
            dataset.Fields(7)->SetAsDateTime(EncodeDate(2027, 1, 1));
            dataset.Post();
        }
        dataset.First();
        source.SetDataSet(&dataset);
        grid = std::make_unique<TKDGrid>();
        grid->resize(900, 600);
        grid->SetDataSource(&source);
        grid->KDColumns()->RebuildColumns();
        for (int i = 0; i < int(std::size(ProposalColumns)); ++i) {
            grid->GetKDColumn(i)->SetTitleCaption(QString::fromUtf8(ProposalColumns[i].title));
            grid->GetKDColumn(i)->SetWidth(ProposalColumns[i].width);
        }
    }
    ~ProposalGrid()
    {
        grid.reset();
        source.SetDataSet(nullptr);
    }

    TMemDataSet dataset;
    TDataSource source;
    std::unique_ptr<TKDGrid> grid;
};

// The wizard's way: the print component, the template form streamed, Print.
PrintFigures printThroughGridPrinting(ProposalGrid &proposals, const QString &pdfFile)
{
    PrintFigures figures;
    figures.rows = proposals.dataset.RecordCount();
    bench::PeakMemory memory;
    memory.reset();
    const double start = threadSeconds();
    std::unique_ptr<PrintingPreview> preview;
    rgSetStandardPreviewFactory([&]() -> TRGPreview * {
        preview = std::make_unique<PrintingPreview>(figures, start, memory);
        return preview.get();
    });
    benchUi().pdfFile = pdfFile;
    {
        TGridPrint print(nullptr);
        print.SetCodeSocie(QStringLiteral("DEMO01"));
        print.SetLibSocie(QStringLiteral("Société de démonstration"));
        print.SetDateEdition(EncodeDate(2027, 1, 1));
        print.SetKdGrid(proposals.grid.get());
        print.SetTitle(QStringLiteral("Proposition de tarifs"));
        TMemoryStream stream;
        {
            TfAssistantGridEdition form(nullptr);
            form.WriteToStream(stream);
        }
        print.Print(&stream);
    }
    figures.totalSeconds = secondsSince(start);
    rgSetStandardPreviewFactory(nullptr);
    if (figures.pages > 0)
        figures.rowsPerPage = int(std::ceil(double(figures.rows) / figures.pages));
    return figures;
}

// The same pages drawn straight: at the PDF printer's 600 dpi on A4, the
// page header (company, date, page number, title), the yellow title band
// with the column titles, every row's cells with the lines between
// columns and under the row, and the table's foot and borders; as many
// rows a page as grid printing put there.
double drawReference(const PrintFigures &figures, const QString &pdfFile)
{
    const double start = threadSeconds();
    const double scale = 600.0 / 96.0;
    const auto px = [scale](double design) { return int(std::lround(design * scale)); };
    QPdfWriter writer(pdfFile);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     figures.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(px(11));
    QFont bold(font);
    bold.setBold(true);
    bold.setPixelSize(px(13));
    const QPen line(Qt::black, px(1));
    const int rowHeight = 16;
    int left[std::size(ProposalColumns) + 1];
    left[0] = 0;
    for (std::size_t c = 0; c < std::size(ProposalColumns); ++c)
        left[c + 1] = left[c] + ProposalColumns[c].width;
    int row = 0;
    for (int page = 0; page < figures.pages; ++page) {
        if (page)
            writer.newPage();
        painter.setPen(line);
        painter.setFont(font);
        painter.drawText(QRect(px(8), px(25), px(70), px(14)), Qt::AlignLeft, QStringLiteral("DEMO01"));
        painter.drawText(QRect(px(80), px(25), px(300), px(14)), Qt::AlignLeft,
                         QStringLiteral("Société de démonstration"));
        painter.drawText(QRect(px(571), px(25), px(94), px(14)), Qt::AlignRight, QStringLiteral("Edition du"));
        painter.drawText(QRect(px(670), px(25), px(58), px(14)), Qt::AlignLeft, QStringLiteral("01/01/2027"));
        painter.drawText(QRect(px(571), px(41), px(94), px(14)), Qt::AlignRight, QStringLiteral("Page"));
        painter.drawText(QRect(px(670), px(41), px(66), px(14)), Qt::AlignLeft, QString::number(page + 1));
        painter.setFont(bold);
        painter.drawText(QRect(px(40), px(78), px(665), px(38)), Qt::AlignCenter,
                         QStringLiteral("Proposition de tarifs"));
        painter.setFont(font);
        int y = 130;
        painter.fillRect(QRect(px(0), px(y), px(left[std::size(ProposalColumns)]), px(rowHeight)), Qt::yellow);
        for (std::size_t c = 0; c < std::size(ProposalColumns); ++c) {
            painter.drawText(QRect(px(left[c] + 2), px(y), px(ProposalColumns[c].width - 4), px(rowHeight)),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(ProposalColumns[c].title));
            painter.drawLine(px(left[c + 1]), px(y), px(left[c + 1]), px(y + rowHeight));
        }
        y += rowHeight;
        const int top = y;
        for (int r = 0; r < figures.rowsPerPage && row < figures.rows; ++r, ++row, y += rowHeight) {
            for (std::size_t c = 0; c < std::size(ProposalColumns); ++c) {
                const bool amount = ProposalColumns[c].type == ftFloat;
                painter.drawText(QRect(px(left[c] + 2), px(y), px(ProposalColumns[c].width - 4), px(rowHeight)),
                                 (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                                 proposalText(int(c), row));
                painter.drawLine(px(left[c + 1]), px(y), px(left[c + 1]), px(y + rowHeight));
            }
            painter.drawLine(px(0), px(y + rowHeight), px(left[std::size(ProposalColumns)]), px(y + rowHeight));
        }
        painter.drawLine(px(0), px(y + 2), px(left[std::size(ProposalColumns)]), px(y + 2));
        painter.drawLine(px(0), px(top - rowHeight), px(0), px(y + 2));
        painter.drawLine(px(left[std::size(ProposalColumns)]), px(top - rowHeight),
                         px(left[std::size(ProposalColumns)]), px(y + 2));
    }
    painter.end();
    return secondsSince(start);
}

std::map<int, PrintFigures> g_figuresByRows;

void GridPrintToPdf(benchmark::State &state)
{
    installGridPrintBenchServices();
    const int rows = int(state.range(0));
    ProposalGrid proposals(rows);
    // GRIDPRINT_PDF_DIR keeps both PDF files there, to look at them.
    QTemporaryDir temporary;
    const QString keptIn = qEnvironmentVariable("GRIDPRINT_PDF_DIR");
    const QDir dir(keptIn.isEmpty() ? temporary.path() : keptIn);
    PrintFigures figures;
    double referenceSeconds = 0;
    for (auto _ : state) {
        figures = printThroughGridPrinting(proposals, dir.filePath(QStringLiteral("grille-%1.pdf").arg(rows)));
        referenceSeconds = drawReference(figures, dir.filePath(QStringLiteral("reference-%1.pdf").arg(rows)));
    }
    g_figuresByRows[rows] = figures;
    const double pagesPerSecond = figures.totalSeconds > 0 ? figures.pages / figures.totalSeconds : 0;
    const double referencePagesPerSecond = referenceSeconds > 0 ? figures.pages / referenceSeconds : 0;
    state.counters["pages"] = figures.pages;
    state.counters["rows_per_page"] = figures.rowsPerPage;
    state.counters["build_s"] = figures.buildSeconds;
    state.counters["generate_s"] = figures.generateSeconds;
    state.counters["print_s"] = figures.printSeconds;
    state.counters["total_s"] = figures.totalSeconds;
    state.counters["pages_per_s"] = pagesPerSecond;
    state.counters["ref_pages_per_s"] = referencePagesPerSecond;
    state.counters["vs_reference"] = pagesPerSecond > 0 ? referencePagesPerSecond / pagesPerSecond : 0;
    state.counters["records_mb"] = double(figures.recordBytes) / (1024.0 * 1024.0);
    state.counters["store_mb"] = double(figures.storeBytes) / (1024.0 * 1024.0);
    state.counters["peak_mb"] = figures.peakKb / 1024.0;
    state.counters["late_over_early"] = figures.lateOverEarly();
    if (rows == 40000 && g_figuresByRows.count(20000)) {
        const PrintFigures &half = g_figuresByRows[20000];
        if (half.totalSeconds > 0)
            state.counters["time_ratio"] = figures.totalSeconds / half.totalSeconds;
        if (half.recordBytes > 0)
            state.counters["records_ratio"] = double(figures.recordBytes) / double(half.recordBytes);
        if (half.peakKb > 0)
            state.counters["peak_ratio"] = figures.peakKb / half.peakKb;
    }
}
BENCHMARK(GridPrintToPdf)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

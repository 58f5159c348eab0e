// 200 dense pages to PDF: replayed from page records through the report
// printer object (PDF mode) and drawn straight with a QPdfWriter, in turn.
// Target: "ratio" (printer object / plain loop, processor time of the
// running thread) at most 1.3.
// The same 200 pages printed on two canvases (each copy its own job, here
// the built-in PDF printer's) against one: "ratio" (two / one) at most 2.2.
// The outline pass on a 50-page PDF with 1,000 and 2,000 bookmarks: linear
// when "ratio" (time at 2,000 / time at 1,000) stays near 2.
#include "platform/print/PageRecord.h"
#include "platform/print/PdfFileNameRequest.h"
#include "platform/print/PdfOutline.h"
#include "../support/NoPrinterQueues.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/RecordingPaintDevice.h"
#include "reportg/engine/TRGPrinter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int PageCount = 200;
constexpr int Dpi = 600;
const QSize SheetPixels(4961, 7016);

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A table page: 70 rows of 6 cells with their text and borders.
void drawDensePage(QPainter &painter, int page)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(50);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 3));
    for (int row = 0; row < 70; ++row) {
        const int y = 300 + row * 90;
        for (int col = 0; col < 6; ++col) {
            const QRect cell(300 + col * 720, y, 720, 90);
            painter.drawRect(cell);
            const QString text =
                QStringLiteral("Article %1-%2 : %3,%4 €").arg(page).arg(row).arg(col * 17).arg(row % 100);
            painter.drawText(cell.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        }
    }
}

const std::vector<std::shared_ptr<PageRecord>> &denseRecords()
{
    static const std::vector<std::shared_ptr<PageRecord>> records = [] {
        std::vector<std::shared_ptr<PageRecord>> out;
        PageRecordHeader header;
        header.DpiX = header.DpiY = Dpi;
        header.PageSize = SheetPixels;
        header.PrintableRect = QRect(QPoint(), SheetPixels);
        for (int i = 0; i < PageCount; ++i) {
            RecordingPaintDevice device(header);
            QPainter painter(&device);
            drawDensePage(painter, i);
            painter.end();
            out.push_back(std::shared_ptr<PageRecord>(device.takeRecord()));
        }
        return out;
    }();
    return records;
}

void PdfThroughThePrinterObject(benchmark::State &state)
{
    QTemporaryDir dir;
    const auto &records = denseRecords();
    TRGPrinter printer(std::make_unique<ProgramPrinterBackend>(std::make_unique<bench::NoPrinterQueues>(), true), {});
    double viaPrinter = 0;
    double plain = 0;
    for (auto _ : state) {
        double start = threadSeconds();
        printer.SetPDFMode(true);
        printer.OutputFileName = dir.filePath(QStringLiteral("printer.pdf"));
        printer.BeginDoc();
        for (const auto &record : records)
            printer.WritePDFPage(*record, QRect(QPoint(), SheetPixels), SheetPixels.width(), SheetPixels.height(),
                                 false);
        printer.EndDoc();
        printer.SetPDFMode(false);
        viaPrinter += threadSeconds() - start;

        start = threadSeconds();
        {
            QPdfWriter writer(dir.filePath(QStringLiteral("plain.pdf")));
            writer.setResolution(Dpi);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&writer);
            for (int i = 0; i < PageCount; ++i) {
                if (i)
                    writer.newPage();
                drawDensePage(painter, i);
            }
        }
        plain += threadSeconds() - start;
    }
    const double n = double(state.iterations());
    state.counters["printer_ms"] = viaPrinter / n * 1000;
    state.counters["plain_ms"] = plain / n * 1000;
    state.counters["ratio"] = viaPrinter / plain;
}

// One printer job of every record, on count canvases; processor seconds.
double printOnCanvases(TRGPrinter &printer, int count)
{
    const auto &records = denseRecords();
    const double start = threadSeconds();
    printer.SetCanvasCount(count);
    printer.BeginDoc();
    for (const auto &record : records) {
        printer.NewPage();
        printer.StartPage();
        printer.DrawMetafile(0, 0, *record);
        printer.EndPage();
    }
    printer.EndDoc();
    return threadSeconds() - start;
}

void TwoCanvasesAgainstOne(benchmark::State &state)
{
    QTemporaryDir dir;
    int files = 0;
    TRGPrinter printer(std::make_unique<ProgramPrinterBackend>(std::make_unique<bench::NoPrinterQueues>(), true), {});
    // The built-in printer's jobs each write a file of their own (the
    // printer object's question, which asks the user, is replaced here).
    const PdfFileNameRequest previous = setPdfFileNameRequest([&](const QString &, QString &fileName) {
        fileName = dir.filePath(QStringLiteral("copie%1.pdf").arg(++files % 4));
        return true;
    });
    printer.Title = QStringLiteral("Etat");
    double one = 0;
    double two = 0;
    for (auto _ : state) {
        one += printOnCanvases(printer, 1);
        two += printOnCanvases(printer, 2);
    }
    setPdfFileNameRequest(previous);
    const double n = double(state.iterations());
    state.counters["one_ms"] = one / n * 1000;
    state.counters["two_ms"] = two / n * 1000;
    state.counters["ratio"] = two / one;
}

std::vector<PdfOutlineItem> outlineOf(int count, int pages)
{
    // Groups of ten under a heading, as a report's group bookmarks come.
    std::vector<PdfOutlineItem> top;
    for (int i = 0; i < count; ++i) {
        PdfOutlineItem item{QStringLiteral("Signet %1").arg(i), i % pages, 72, double(i % 50) * 15, false, {}};
        if (i % 10 == 0)
            top.push_back(item);
        else
            top.back().children.push_back(item);
    }
    return top;
}

void OutlinePass(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    {
        QPdfWriter writer(plain);
        QPainter painter(&writer);
        for (int i = 0; i < 50; ++i) {
            if (i)
                writer.newPage();
            painter.drawText(100, 100, QString::number(i));
        }
    }
    const std::vector<PdfOutlineItem> small = outlineOf(1000, 50);
    const std::vector<PdfOutlineItem> large = outlineOf(2000, 50);
    double atSmall = 0;
    double atLarge = 0;
    for (auto _ : state) {
        double start = threadSeconds();
        writePdfOutline(plain, dir.filePath(QStringLiteral("a.pdf")), small);
        atSmall += threadSeconds() - start;
        start = threadSeconds();
        writePdfOutline(plain, dir.filePath(QStringLiteral("b.pdf")), large);
        atLarge += threadSeconds() - start;
    }
    const double n = double(state.iterations());
    state.counters["ms_1000"] = atSmall / n * 1000;
    state.counters["ms_2000"] = atLarge / n * 1000;
    state.counters["ratio"] = atLarge / atSmall;
}

} // namespace

BENCHMARK(PdfThroughThePrinterObject)->MinTime(5)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoCanvasesAgainstOne)->MinTime(5)->Unit(benchmark::kMillisecond);
BENCHMARK(OutlinePass)->MinTime(3)->Unit(benchmark::kMillisecond);

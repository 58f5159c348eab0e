#pragma once
// The sales report (fixtures/reportg/SalesReport.h) as the user gets it on
// paper: generated as the preview generates it, its pages written to a PDF
// file through the one page player, and that file read back with pdftotext:
// each row's printed numbers and each footer's, page by page.
#include "EngineFixture.h"

#include "fixtures/reportg/SalesReport.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PdfDocumentFile.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/core/TRGReport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <map>

namespace salespages {

// One word of the PDF, in points from the page's top left.
struct PdfWord
{
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    QString text;
};

// A printed row: its page (from 1) and the texts of its number columns, ""
// where nothing printed.
struct PrintedRow
{
    int page = 0;
    QString quantity;
    QString amount;
    QString ratio;
    QString taxed;
};

// A printed footer: its page, the page total's text (thousands separators
// dropped) and the line count's.
struct PrintedFooter
{
    int page = 0;
    QString total;
    QString count;
    int rowsAbove = 0; // rows printed above it on its page
    double amountsAbove = 0;
};

struct PrintedSales
{
    QList<PrintedRow> rows;
    QList<PrintedFooter> footers;
    int pages = 0;
    // Pages that start with the rest of a label cut at the previous page's end.
    int pagesStartingWithACut = 0;
};

inline bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// "1 234,50" (any blank as thousands separator) as a number; 0 for "".
inline double frenchNumber(QString text)
{
    text.remove(QChar(0x202F)).remove(QChar(0x00A0)).remove(QLatin1Char(' '));
    return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// As "#,##0.00" prints a number below 1000 with French settings.
inline QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The pages print generated, each on an A4 page of a PDF file, through the
// page player every output uses.
inline bool writePagesAsPdf(TRGPrint &print, const QString &path)
{
    PdfDocumentFile pdf(path);
    if (!pdf.open())
        return false;
    TRGPageInfos *pages = print.GetPageInfos();
    {
        QPainter painter;
        for (int i = 0; i < pages->Count(); ++i) {
            const PageRecord &record = pages->Items(i)->GetMetafile();
            pdf.writer().setPageSize(QPageSize(QPageSize::A4));
            if (i == 0) {
                if (!painter.begin(&pdf.writer()))
                    return false;
            } else {
                pdf.writer().newPage();
            }
            PagePlayer::playInto(record, painter, QRectF(painter.viewport()));
        }
    }
    return pdf.commit();
}

// Generates the report in the preview's run mode, every page.
class SalesGeneration
{
public:
    explicit SalesGeneration(rgfixtures::SalesReport &sales) : m_sales(sales) { rgInstallLayoutControls(); }
    ~SalesGeneration()
    {
        print.reset();
        rgSetLayoutControlsFactory(nullptr);
    }
    SalesGeneration(const SalesGeneration &) = delete;
    SalesGeneration &operator=(const SalesGeneration &) = delete;

    int generate(int maxPages = 400)
    {
        // As a preview generation marks it.
        m_sales.report().SetShownInPreview(true);
        print = std::make_unique<TRGPrint>(&m_sales.report(), TRGGenerateParams());
        print->Start(0);
        while (!print->IsGenerationDone() && print->PageCount < maxPages)
            if (print->GeneratePage() == 0)
                break;
        return print->PageCount;
    }

    // The generated pages, each on a PDF page of its sheet.
    bool writePdf(const QString &path) { return writePagesAsPdf(*print, path); }

    enginetest::EnginePrinter printer;
    std::unique_ptr<TRGPrint> print;

private:
    rgfixtures::SalesReport &m_sales;
};

// Every page's words, as pdftotext -bbox gives them.
inline QList<QList<PdfWord>> wordsOfPdf(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished(120000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QList<QList<PdfWord>> pages;
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            pages.append(QList<PdfWord>());
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(4);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        pages.last().append(PdfWord{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), text});
    }
    return pages;
}

// Reads the rows and footers of the sales report's PDF. The columns are
// found from the design: the leftmost word of a page stands at the texts'
// left, the rightmost ends the last column.
inline PrintedSales readSalesPdf(const QString &path)
{
    using Columns = rgfixtures::SalesColumns;
    constexpr double tolerance = 3.0;
    PrintedSales printed;
    const QList<QList<PdfWord>> pages = wordsOfPdf(path);
    printed.pages = int(pages.size());
    for (int page = 0; page < pages.size(); ++page) {
        const QList<PdfWord> &words = pages.at(page);
        if (words.isEmpty())
            continue;
        double left = words.first().xMin;
        double right = words.first().xMax;
        for (const PdfWord &w : words) {
            left = std::min(left, w.xMin);
            right = std::max(right, w.xMax);
        }
        const double pointsPerPixel = (right - left) / (Columns::TaxedRight - Columns::TextLeft);
        const auto edge = [&](int designRight) { return left + (designRight - Columns::TextLeft) * pointsPerPixel; };
        const auto at = [&](const PdfWord &w, int designRight) { return std::abs(w.xMax - edge(designRight)) < tolerance; };
        // Lines by their top, in reading order.
        std::map<long, QList<PdfWord>> lines;
        for (const PdfWord &w : words)
            lines[std::lround(w.yMin)].append(w);
        int rowsAbove = 0;
        double amountsAbove = 0;
        bool first = true;
        for (auto &[top, line] : lines) {
            std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
            const bool footer = line.first().text == QLatin1String("Total");
            if (footer) {
                PrintedFooter f;
                f.page = page + 1;
                QStringList total;
                for (const PdfWord &w : line) {
                    if (at(w, Columns::LineCountRight))
                        f.count = w.text;
                    else if (w.xMax > edge(Columns::TextLeft + 100) && w.xMax <= edge(Columns::PageTotalRight) + tolerance)
                        total << w.text;
                }
                f.total = total.join(QString());
                f.rowsAbove = rowsAbove;
                f.amountsAbove = amountsAbove;
                printed.footers << f;
                first = false;
                continue;
            }
            PrintedRow row;
            row.page = page + 1;
            bool isRow = false;
            for (const PdfWord &w : line) {
                if (at(w, Columns::QuantityRight)) {
                    row.quantity = w.text;
                    isRow = true;
                } else if (at(w, Columns::AmountRight)) {
                    row.amount = w.text;
                } else if (at(w, Columns::RatioRight)) {
                    row.ratio = w.text;
                } else if (at(w, Columns::TaxedRight)) {
                    row.taxed = w.text;
                }
            }
            if (!isRow) {
                if (first)
                    ++printed.pagesStartingWithACut;
                first = false;
                continue;
            }
            first = false;
            ++rowsAbove;
            amountsAbove += frenchNumber(row.amount);
            printed.rows << row;
        }
    }
    return printed;
}

} // namespace salespages

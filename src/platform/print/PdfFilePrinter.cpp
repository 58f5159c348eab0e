/*
 * Describes a printer that exists only in the program and makes jobs that draw into a PDF file. A
 * job gets its path and opens the file in beginDocument, starts the painter at the first
 * beginPage, and finishes the file in endDocument or drops it in abortDocument. The page setup
 * given to createJob fixes both the layout of the file and the sheet that info reports.
 */
#include "PdfFilePrinter.h"

#include "PageSetupLayout.h"
#include "PaperNumbers.h"
#include "PdfDocumentFile.h"
#include "PdfFileNameRequest.h"

#include <QPainter>
#include <QPdfWriter>

namespace {

QPageLayout pdfPrinterLayout(const PageSetup &setup)
{
    const double m = PdfFilePrinter::MarginMm;
    return PageSetupLayout::layout(setup, QPageSize(QPageSize::A4), QMarginsF(m, m, m, m));
}

class PdfPrinterJobDevice : public PrintJobDevice
{
public:
    explicit PdfPrinterJobDevice(const PageSetup &setup) : m_setup(setup) {}

    bool beginDocument(const QString &title) override
    {
        QString fileName;
        // A cancel returns before m_error is touched, which is how callers tell it from a failure.
        if (!requestPdfFileName(title, fileName))
            return false;
        m_file = std::make_unique<PdfDocumentFile>(fileName);
        if (!m_file->open()) {
            m_error = QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(fileName);
            m_file.reset();
            return false;
        }
        QPdfWriter &writer = m_file->writer();
        // Title, resolution and layout are set while no painter is active, so they already hold
        // for the first page.
        writer.setTitle(title);
        writer.setResolution(PdfFilePrinter::Dpi);
        writer.setPageLayout(pdfPrinterLayout(m_setup));
        return true;
    }
    void beginPage() override
    {
        // Starting a painter on a QPdfWriter already opens page one; newPage is needed only from
        // the second page on.
        if (m_painter.isActive())
            m_file->writer().newPage();
        else
            m_painter.begin(&m_file->writer());
    }
    QPainter &painter() override { return m_painter; }
    void endPage() override {}
    bool endDocument() override
    {
        // There is no file when beginDocument failed or the job has already ended or been aborted.
        if (!m_file)
            return false;
        if (!m_painter.isActive())
            m_painter.begin(&m_file->writer()); // a document without a page still has one sheet
        // Ending the painter makes the writer finish its PDF output, so this has to come before
        // commit.
        m_painter.end();
        const bool written = m_file->commit(m_outline);
        if (!written)
            m_error = QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(m_file->target());
        m_file.reset();
        return written;
    }
    void abortDocument() override
    {
        if (m_painter.isActive())
            m_painter.end();
        m_file.reset();
    }
    PrinterInfo info() const override { return PdfFilePrinter::info(m_setup); }
    QString errorString() const override { return m_error; }
    void setOutline(std::vector<PdfOutlineItem> outline) override { m_outline = std::move(outline); }

private:
    std::vector<PdfOutlineItem> m_outline;
    PageSetup m_setup;
    std::unique_ptr<PdfDocumentFile> m_file;
    // Declared after m_file and therefore destroyed before it, so a painter still active never
    // outlives its writer.
    QPainter m_painter;
    QString m_error;
};

} // namespace

PageSetup PdfFilePrinter::defaultSetup(const QString &printerName)
{
    PageSetup setup;
    setup.PrinterName = printerName;
    setup.Color = 2;
    return setup;
}

QList<int> PdfFilePrinter::paperSizes()
{
    return {1, 5, 8, 9, 11};
}

PrinterInfo PdfFilePrinter::info(const PageSetup &setup)
{
    QSize sheet = PageSetupLayout::pageSize(setup, QPageSize(QPageSize::A4)).sizePixels(Dpi);
    if (setup.isLandscape())
        sheet.transpose();
    // 5 / 25.4 * 600 = 118.1, so 118 pixels on each side; the printable area is 236 pixels smaller
    // than the sheet both ways.
    const int margin = qRound(MarginMm / 25.4 * Dpi);
    PrinterInfo info;
    info.Name = setup.PrinterName;
    info.DpiX = info.DpiY = Dpi;
    info.PhysicalSize = sheet;
    info.PrintableOffset = QPoint(margin, margin);
    info.PrintableSize = sheet - QSize(2 * margin, 2 * margin);
    return info;
}

std::unique_ptr<PrintJobDevice> PdfFilePrinter::createJob(const PageSetup &setup)
{
    return std::make_unique<PdfPrinterJobDevice>(setup);
}

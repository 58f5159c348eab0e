#include "RGDocumentPrint.h"

#include "TRGPrinter.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "reportg/model/printer/RGPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QRect>
#include <QPainter>
#include <QTextDocument>

#include <memory>

namespace {

// Puts the printer object back as the caller found it, and ends a job left
// open by an error.
class RGDocumentPrintState
{
public:
    explicit RGDocumentPrintState(TRGPrinter &printer)
        : m_printer(printer), m_title(printer.Title), m_pdfMode(printer.PDFMode())
    {
    }
    ~RGDocumentPrintState()
    {
        try {
            if (m_printer.Printing())
                m_printer.Abort();
            m_printer.SetPDFMode(m_pdfMode);
        } catch (...) {
            // Nothing may leave a destructor; the job is dropped either way.
        }
        m_printer.Title = m_title;
    }
    RGDocumentPrintState(const RGDocumentPrintState &) = delete;
    RGDocumentPrintState &operator=(const RGDocumentPrintState &) = delete;

private:
    TRGPrinter &m_printer;
    QString m_title;
    bool m_pdfMode;
};

} // namespace

void rgPrintDocument(const QTextDocument &document, const QString &caption)
{
    rgCheckPrinterInstalled();
    auto *printer = dynamic_cast<TRGPrinter *>(&rgPrinter());
    if (!printer)
        throw ERGPrinter(QStringLiteral("Objet imprimante non disponible"));

    RGDocumentPrintState state(*printer);
    printer->SetPDFMode(false);
    try {
        printer->SetPrinterIndex(-1);
    } catch (const ERGNoDefaultPrinterError &e) {
        // Not the report's silent case: here nothing else tells the user.
        throw ERGPrinter(e.Message());
    }
    const PrinterInfo info = printer->GetInfo();
    const QSizeF page(info.PrintableSize);

    // Laid out at the printer's resolution, so that the fonts keep their
    // size in points on paper.
    QImage resolution(1, 1, QImage::Format_RGB32);
    resolution.setDotsPerMeterX(qRound(info.DpiX / 0.0254));
    resolution.setDotsPerMeterY(qRound(info.DpiY / 0.0254));
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&resolution);
    copy->setPageSize(page);
    const int pages = copy->pageCount();

    // Each page is recorded once at the printer's resolution and drawn on
    // every canvas of the job, as the report's pages are.
    PageRecordHeader header;
    header.DpiX = info.DpiX;
    header.DpiY = info.DpiY;
    header.PageSize = info.PrintableSize;
    header.PrintableRect = QRect(QPoint(), info.PrintableSize);
    RecordingPaintDevice recorder(header);

    printer->Title = caption;
    printer->BeginDoc();
    for (int i = 0; i < pages; ++i) {
        QPainter painter(&recorder);
        painter.translate(0, -i * page.height());
        copy->drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.end();
        const std::unique_ptr<PageRecord> record = recorder.takeRecord();
        printer->NewPage();
        printer->StartPage();
        printer->DrawMetafile(0, 0, *record);
        printer->EndPage();
    }
    printer->EndDoc();
}

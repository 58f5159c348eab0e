#pragma once
// The program's printers: those of a system backend and, unless left out,
// the built-in PDF printer (PdfFilePrinter), named and chosen as default as
// PrinterListing says. The list is read once, when the backend is made.
#include "PrinterBackend.h"
#include "PrinterListing.h"

class ProgramPrinterBackend : public PrinterBackend
{
public:
    ProgramPrinterBackend(std::unique_ptr<PrinterBackend> system, bool withPdfPrinter);

    const PrinterListing &listing() const { return m_listing; }

    QStringList printerNames() const override { return m_listing.names; }
    QString defaultPrinterName() const override { return m_listing.defaultName; }
    PageSetup defaultSetup(const QString &printer) const override;
    QList<int> paperSizes(const QString &printer) const override;
    PaperSources paperSources(const QString &printer) const override;
    PrinterInfo printerInfo(const PageSetup &setup) const override;
    std::unique_ptr<PrintJobDevice> createJob(const PageSetup &setup) override;

private:
    std::unique_ptr<PrinterBackend> m_system;
    PrinterListing m_listing;
};

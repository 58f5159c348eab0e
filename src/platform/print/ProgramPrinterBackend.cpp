/*
 * Sends each request either to PdfFilePrinter or to the wrapped backend, depending on whether the
 * printer name is the one the listing gave to the built-in printer.
 */
#include "ProgramPrinterBackend.h"

#include "PdfFilePrinter.h"

// The listing is built from m_system, as the parameter has been moved from by then. This relies on
// m_system being declared before m_listing, and system must not be null.
ProgramPrinterBackend::ProgramPrinterBackend(std::unique_ptr<PrinterBackend> system, bool withPdfPrinter)
    : m_system(std::move(system)), m_listing(PrinterListing::build(*m_system, withPdfPrinter))
{
}

PageSetup ProgramPrinterBackend::defaultSetup(const QString &printer) const
{
    return m_listing.isPdfPrinter(printer) ? PdfFilePrinter::defaultSetup(printer) : m_system->defaultSetup(printer);
}

QList<int> ProgramPrinterBackend::paperSizes(const QString &printer) const
{
    return m_listing.isPdfPrinter(printer) ? PdfFilePrinter::paperSizes() : m_system->paperSizes(printer);
}

PaperSources ProgramPrinterBackend::paperSources(const QString &printer) const
{
    // The built-in printer has no trays, so its list is empty.
    return m_listing.isPdfPrinter(printer) ? PaperSources() : m_system->paperSources(printer);
}

PrinterInfo ProgramPrinterBackend::printerInfo(const PageSetup &setup) const
{
    return m_listing.isPdfPrinter(setup.PrinterName) ? PdfFilePrinter::info(setup) : m_system->printerInfo(setup);
}

std::unique_ptr<PrintJobDevice> ProgramPrinterBackend::createJob(const PageSetup &setup)
{
    return m_listing.isPdfPrinter(setup.PrinterName) ? PdfFilePrinter::createJob(setup) : m_system->createJob(setup);
}

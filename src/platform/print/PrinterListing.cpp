/*
 * Merges a backend's queue names with a free name for the built-in printer, then settles the
 * default from the merged list.
 */
#include "PrinterListing.h"

#include "PrinterBackend.h"

PrinterListing PrinterListing::build(const PrinterBackend &backend, bool withPdfPrinter)
{
    PrinterListing listing;
    listing.names = backend.printerNames();
    if (withPdfPrinter) {
        // Queue names are compared without case, as CUPS does.
        QString name = QStringLiteral("PDF");
        // With queues "PDF" and "pdf (2)", the loop stops at "PDF (3)".
        for (int n = 2; listing.names.contains(name, Qt::CaseInsensitive); ++n)
            name = QStringLiteral("PDF (%1)").arg(n);
        listing.pdfPrinterName = name;
        listing.names.append(name);
    }
    const QString systemDefault = backend.defaultPrinterName();
    // A default that is not in the list, compared with case, is passed over; the fallback is empty
    // when the built-in printer is left out.
    if (!systemDefault.isEmpty() && listing.names.contains(systemDefault))
        listing.defaultName = systemDefault;
    else
        listing.defaultName = listing.pdfPrinterName;
    return listing;
}

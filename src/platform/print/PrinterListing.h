#pragma once
// The program's printer list: the backend's queues and, unless left out,
// the built-in PDF printer, so that a machine without printers can still
// write PDF files. The built-in printer is named "PDF", or "PDF (2)",
// "PDF (3)" ... when a queue already has the name (cups-pdf's default
// queue is called so). It is the default when the backend names none.
#include <QString>
#include <QStringList>

class PrinterBackend;

struct PrinterListing
{
    QStringList names;
    // Empty when the list is empty.
    QString defaultName;
    // Empty when the built-in printer is left out.
    QString pdfPrinterName;

    static PrinterListing build(const PrinterBackend &backend, bool withPdfPrinter);

    bool isPdfPrinter(const QString &name) const { return !pdfPrinterName.isEmpty() && name == pdfPrinterName; }
};

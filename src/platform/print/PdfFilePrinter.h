#pragma once
// The built-in "PDF" printer: it prints into a PDF file as a laser printer
// would, at 600 dpi with 5-mm unprintable margins, on A4 unless the page
// setup names another paper. A job asks for its file name through
// requestPdfFileName (PdfFileNameRequest.h).
#include "PageSetup.h"
#include "PrintJobDevice.h"
#include "PrinterInfo.h"

#include <QList>
#include <memory>

class PdfFilePrinter
{
public:
    static constexpr int Dpi = 600;
    static constexpr double MarginMm = 5.0;

    // The setup a job starts with: A4 portrait, one copy, colour.
    static PageSetup defaultSetup(const QString &printerName);
    // The papers it offers, by number.
    static QList<int> paperSizes();
    static PrinterInfo info(const PageSetup &setup);
    static std::unique_ptr<PrintJobDevice> createJob(const PageSetup &setup);
};

#pragma once
// The print queues CUPS offers: QPrinterInfo for the list and the papers,
// QPrinter for the sheet at the printer's resolution, libcups for the paper
// sources and the jobs (CupsJobDevice), since Qt's printer passes no source.
#include "PrinterBackend.h"

class CupsPrinterBackend : public PrinterBackend
{
public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    PageSetup defaultSetup(const QString &printer) const override;
    QList<int> paperSizes(const QString &printer) const override;
    PaperSources paperSources(const QString &printer) const override;
    PrinterInfo printerInfo(const PageSetup &setup) const override;
    std::unique_ptr<PrintJobDevice> createJob(const PageSetup &setup) override;
};

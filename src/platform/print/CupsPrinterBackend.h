#pragma once
// The print queues CUPS offers, through Qt PrintSupport: QPrinterInfo for
// the list and the papers, QPrinter for jobs.
#include "PrinterBackend.h"

class CupsPrinterBackend : public PrinterBackend
{
public:
    QStringList printerNames() const override;
    QString defaultPrinterName() const override;
    PageSetup defaultSetup(const QString &printer) const override;
    QList<int> paperSizes(const QString &printer) const override;
    QList<int> paperSources(const QString &printer) const override;
    PrinterInfo printerInfo(const PageSetup &setup) const override;
    std::unique_ptr<PrintJobDevice> createJob(const PageSetup &setup) override;
};

#pragma once
// A printer backend with no queue: the program's own PDF printer is then
// the only one there is.
#include "platform/print/PrinterBackend.h"

namespace bench {

class NoPrinterQueues : public PrinterBackend
{
public:
    QStringList printerNames() const override { return {}; }
    QString defaultPrinterName() const override { return {}; }
    PageSetup defaultSetup(const QString &) const override { return {}; }
    QList<int> paperSizes(const QString &) const override { return {}; }
    PaperSources paperSources(const QString &) const override { return {}; }
    PrinterInfo printerInfo(const PageSetup &) const override { return {}; }
    std::unique_ptr<PrintJobDevice> createJob(const PageSetup &) override { return nullptr; }
};

} // namespace bench

#pragma once
// Where the printers come from: the system's print queues (CUPS), a script
// in tests, or the program's list, which adds its built-in PDF printer on
// top of another backend (ProgramPrinterBackend). Printers are named by
// their queue names; a PageSetup's PrinterName says which one it is for.
#include "PageSetup.h"
#include "PaperSource.h"
#include "PrintJobDevice.h"
#include "PrinterInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class PrinterBackend
{
public:
    virtual ~PrinterBackend() = default;
    // The queues' names, in the system's order.
    virtual QStringList printerNames() const = 0;
    // The default queue; empty when none is named.
    virtual QString defaultPrinterName() const = 0;
    // The setup a job on the printer starts with.
    virtual PageSetup defaultSetup(const QString &printer) const = 0;
    // The paper numbers the printer lists.
    virtual QList<int> paperSizes(const QString &printer) const = 0;
    // Its paper sources, named and numbered (PaperSourceNumbers).
    virtual PaperSources paperSources(const QString &printer) const = 0;
    // Resolution and sheet of the setup's printer with the setup applied.
    virtual PrinterInfo printerInfo(const PageSetup &setup) const = 0;
    // A job device for the setup's printer, with the setup applied.
    virtual std::unique_ptr<PrintJobDevice> createJob(const PageSetup &setup) = 0;
};

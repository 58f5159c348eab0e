/*
 * Keeps one printer object for the process, built by the installed factory on first use and shared
 * by the functions below through slot().
 */
#include "RGPrinter.h"

#include "reportg/model/base/RGExceptions.h"

namespace {

struct PrinterSlot
{
    TRGPrinterFactory factory;
    std::unique_ptr<IRGPrinter> printer;
};

PrinterSlot &slot()
{
    static PrinterSlot s;
    return s;
}

} // namespace

void rgSetPrinterFactory(TRGPrinterFactory factory)
{
    // The old object goes together with its factory, so the next rgPrinter call builds from the
    // new one.
    slot().printer.reset();
    slot().factory = std::move(factory);
}

IRGPrinter &rgPrinter()
{
    PrinterSlot &s = slot();
    if (!s.printer) {
        if (!s.factory)
            throw ERGException(QStringLiteral("Objet imprimante non disponible"));
        s.printer = s.factory();
        // A factory that answers null leaves the slot empty, so a later call tries again.
        if (!s.printer)
            throw ERGException(QStringLiteral("Objet imprimante non disponible"));
    }
    return *s.printer;
}

bool rgPrinterMonochrome()
{
    try {
        return rgPrinter().Monochrome();
    } catch (const ERGException &) {
        return false;
    }
}

void rgCheckPrinterInstalled()
{
    IRGPrinter &printer = rgPrinter();
    if (printer.OutputMode() == 1)
        return;
    if (printer.GetPrinters().isEmpty())
        throw ERGPrinter(QStringLiteral("Aucune imprimante installée"));
}

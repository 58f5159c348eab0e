#pragma once
// What the report model reads of the process-wide printer object. The
// engine builds the printer object and installs its factory here; the model
// never includes the engine.
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// No printer installed.
RTL_DECLARE_EXCEPTION(ERGPrinter, Exception)
// No default printer; an abort, so it ends the operation without the
// application's error box (the report shows its message itself).
RTL_DECLARE_EXCEPTION(ERGNoDefaultPrinterError, EAbort)

class IRGPrinter
{
public:
    virtual ~IRGPrinter() = default;

    // 0 normal, 1 page images, 2 forced export (see TRGPrinterSwitches).
    virtual int OutputMode() const = 0;
    // 0 none, 1 replay, 2 record, 3 trace.
    virtual int EventLogMode() const = 0;
    // With a trailing "/".
    virtual QString GetEventLogFolder() const = 0;
    virtual QString GetImageFolder() const = 0;
    // The installed printers' names, built on first use; empty when none.
    virtual const QStringList &GetPrinters() = 0;
    // Charts are drawn with patterns in place of colours.
    virtual bool Monochrome() const = 0;
};

using TRGPrinterFactory = std::function<std::unique_ptr<IRGPrinter>()>;

// Installs the factory of the printer object and frees the one made by the
// previous factory, if any; null removes it.
void rgSetPrinterFactory(TRGPrinterFactory factory);
// The process-wide printer object, created on first use. Raise ERGException
// "Objet imprimante non disponible" when no factory is installed.
IRGPrinter &rgPrinter();

// The printer object's Monochrome switch; off when no printer object is
// installed.
bool rgPrinterMonochrome();

// Unless the printer object writes page images, raise ERGPrinter
// "Aucune imprimante installée" when it lists no printer.
void rgCheckPrinterInstalled();

#pragma once
// What a report benchmark needs installed once: the program's own PDF
// printer with no queue beside it, the design measurer at 96 dpi and the
// recursive layout.
#include "NoPrinterQueues.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/QtTextMeasurer.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/design/RGDesignCanvas.h"
#include "reportg/model/printer/RGPrinter.h"

namespace bench {

inline void installReportBenchServices()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    rgSetPrinterFactory([] {
        return std::make_unique<TRGPrinter>(
            std::make_unique<ProgramPrinterBackend>(std::make_unique<NoPrinterQueues>(), true), QStringList());
    });
    rgSetDesignTextMeasurer(QtTextMeasurer::forResolution(96));
    rgInstallLayoutControls();
}

} // namespace bench

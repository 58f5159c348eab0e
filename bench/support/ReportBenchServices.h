#pragma once
// What a report benchmark needs installed once: the report generator's
// services over the program's own PDF printer with no queue beside it, and
// a user interface that answers nothing unless the benchmark brings one.
#include "NoPrinterQueues.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/services/RGServices.h"

namespace bench {

// Messages go unseen: a benchmark measures, nobody reads them.
class QuietUserInterface : public IRGReportUserInterface
{
public:
    void ShowMessage(const QString &, const QString &, TRGMessageKind) override {}
};

inline void installReportBenchServices(IRGReportUserInterface *ui = nullptr)
{
    static QuietUserInterface quiet;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    RGServiceChoices choices;
    choices.printerFactory = [] {
        return std::make_unique<TRGPrinter>(
            std::make_unique<ProgramPrinterBackend>(std::make_unique<NoPrinterQueues>(), true), QStringList());
    };
    choices.userInterface = ui ? ui : &quiet;
    rgInstallServices(std::move(choices));
}

} // namespace bench

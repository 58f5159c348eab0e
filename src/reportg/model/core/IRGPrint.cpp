/*
 * Holds one process-wide factory and creates page generators through it on request.
 */
#include "IRGPrint.h"

#include "reportg/model/base/RGExceptions.h"

namespace {

TRGPrintFactory &printFactory()
{
    // Being local to the function, it is constructed on first use, whatever the start-up order.
    static TRGPrintFactory factory;
    return factory;
}

} // namespace

void rgSetPrintFactory(TRGPrintFactory factory)
{
    printFactory() = std::move(factory);
}

std::unique_ptr<IRGPrint> rgCreatePrint(TRGReport *report, bool editMode, const TRGGenerateParams &params)
{
    if (!printFactory())
        throw ERGReportError(QStringLiteral("Aucun générateur de pages n'est disponible"));
    return printFactory()(report, editMode, params);
}

#include "IRGPrinterDevice.h"

#include "RGExceptions.h"
#include "RGPrinter.h"

IRGPrinterDevice *rgPrinterDevice()
{
    try {
        return dynamic_cast<IRGPrinterDevice *>(&rgPrinter());
    } catch (const ERGException &) {
        // No printer object installed.
        return nullptr;
    }
}

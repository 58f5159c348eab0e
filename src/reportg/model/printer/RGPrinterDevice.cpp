/*
 * Reaches the device side of the process-wide printer object and compares device modes, size first
 * and then member by member.
 */
#include "IRGPrinterDevice.h"

#include "RGPrinter.h"
#include "reportg/model/base/RGExceptions.h"

IRGPrinterDevice *rgPrinterDevice()
{
    try {
        // A cast across to a sibling interface; it gives null when the printer object does not
        // implement it.
        return dynamic_cast<IRGPrinterDevice *>(&rgPrinter());
    } catch (const ERGException &) {
        // No printer object installed.
        return nullptr;
    }
}

std::optional<TRGDeviceMode> rgCopyDeviceMode(const std::optional<TRGDeviceMode> &mode)
{
    return mode;
}

bool rgSameDeviceModeSize(const TRGDeviceMode &a, const TRGDeviceMode &b)
{
    return a.DeviceName == b.DeviceName && a.DriverExtra.size() == b.DriverExtra.size();
}

bool rgSameDeviceMode(const std::optional<TRGDeviceMode> &a, const std::optional<TRGDeviceMode> &b)
{
    // Two absent modes do not count as the same.
    return a && b && rgSameDeviceModeSize(*a, *b) && *a == *b;
}

#pragma once
// The selected printer's device settings, as the report's printer settings
// read them. The printer object of the engine implements it beside
// IRGPrinter; the model never includes the engine.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A printer's device mode: the system's numbers (colour, duplex, orientation
// and TrueType option count from 1) and the driver's own bytes.
struct TRGDeviceMode
{
    int PaperSource = 0;
    bool Collate = false;
    int Color = 1;
    int Copies = 1;
    int Duplex = 1;
    int Orientation = 1;
    int PaperLength = 0;
    int PaperSize = 0;
    int PaperWidth = 0;
    int PrintQuality = 0;
    int TTOption = 1;
    QByteArray DriverExtra;
    // The printer the mode belongs to (its first 32 characters).
    QString DeviceName;

    friend bool operator==(const TRGDeviceMode &, const TRGDeviceMode &) = default;
};

// A copy of a device mode; none for none.
std::optional<TRGDeviceMode> rgCopyDeviceMode(const std::optional<TRGDeviceMode> &mode);
// Both exist, are of the same size (the same device name and as many driver
// bytes) and hold the same values.
bool rgSameDeviceMode(const std::optional<TRGDeviceMode> &a, const std::optional<TRGDeviceMode> &b);
// The same device name and as many driver bytes: one may take the other's
// values.
bool rgSameDeviceModeSize(const TRGDeviceMode &a, const TRGDeviceMode &b);

struct TRGPrinterNames
{
    QString Device;
    QString Driver;
    QString Port;
};

class IRGPrinterDevice
{
public:
    virtual ~IRGPrinterDevice() = default;

    // The selected printer. Raise ERGPrinter when no printer is installed
    // and ERGNoDefaultPrinterError when none is the default.
    virtual TRGPrinterNames SelectedPrinter() = 0;
    // Its device mode; none when the printer has none.
    virtual std::optional<TRGDeviceMode> DeviceMode() = 0;
    // The paper sources and paper sizes the selected printer lists, by
    // number.
    virtual QList<int> PaperSources() = 0;
    virtual QList<int> PaperSizes() = 0;

    // The selected printer's device mode, to change in place; null when it
    // has none.
    virtual TRGDeviceMode *EditDeviceMode() { return nullptr; }
    // Resets the job's device with the device mode when it differs from the
    // one applied last.
    virtual void ApplyDeviceMode() {}
    // Forgets the device mode applied last, so that the next application
    // resets the device.
    virtual void ClearAppliedDeviceMode() {}
    // Drops the information about the device, read again on next use;
    // refused while printing.
    virtual void ReleaseDeviceContexts() {}
    // A job is open.
    virtual bool IsPrinting() const { return false; }
    // How many copies are printed as jobs of their own (canvases).
    virtual void SetCanvasCount(int) {}
};

// The printer object's device side; null when there is no printer object
// or it offers none (a program without printing).
IRGPrinterDevice *rgPrinterDevice();

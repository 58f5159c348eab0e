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
};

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
};

// The printer object's device side; null when there is no printer object
// or it offers none (a program without printing).
IRGPrinterDevice *rgPrinterDevice();

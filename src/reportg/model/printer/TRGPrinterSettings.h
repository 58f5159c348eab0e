#pragma once
// The printer options of a report (or of a run), as published properties
// that travel in the report stream. Only the properties that were set (read
// from a stream, or changed) are written, so a report stores what its author
// chose and leaves the rest to the printer. At creation the settings read the
// selected printer's device mode; with no printer, or no default printer,
// they stay empty. ApplyToPrinter writes them into the printer object's
// device mode; RestorePrinter puts back the device mode of a snapshot.
#include "IRGPrinterDevice.h"
#include "TRGPrinterDriverInfo.h"
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

#include <memory>
#include <optional>

class TComponent;
class TReader;

enum TRGPrinterColor { rgpcMonochrome, rgpcColor };
enum TRGPrinterDuplex { rgpdSimplex, rgpdVertical, rgpdHorizontal };
enum TRGPrinterOrientation { rgpoPortrait, rgpoLandscape };
enum TRGPrinterTTOption { rgpttoBitmap, rgpttoDownload, rgpttoSubdev, rgpttoDownload_Outline };

class TRGPrinterSettings : public TPersistent
{
    DECLARE_CLASS(TRGPrinterSettings, TPersistent)
public:
    // Each property is written only when assigned; SpecificDriverInfo
    // always. The legacy "Bin" and "PaperSize" are read, never written.
    static void PublishProperties(TPropertyPublisher<TRGPrinterSettings> &p);

    // owner (not owned): the report or run, whose loading state the setters
    // read.
    explicit TRGPrinterSettings(TComponent *owner);
    ~TRGPrinterSettings() override;

    // Values, assigned flags and driver bytes of other settings.
    void Assign(const TPersistent *source) override;

    // The snapshot becomes a copy of the printer object's device mode.
    void TakeSnapshot();
    // Writes the settings into the printer object's device mode and applies
    // it; Draft prints monochrome at the lowest quality. Nothing without a
    // device mode.
    void ApplyToPrinter(bool Draft);
    // Puts the printer object's device mode back to the snapshot of
    // settings when it has the same size and other values; with reset, the
    // device mode is applied and the device released.
    static void RestorePrinter(const TRGPrinterSettings &settings, bool reset);

    // Paper source, accepted only when the selected printer lists it.
    int Bin2() const { return m_bin2; }
    void SetBin2(int value);
    bool Collate() const { return m_collate; }
    void SetCollate(bool value);
    TRGPrinterColor Color() const { return m_color; }
    void SetColor(TRGPrinterColor value);
    int Copies() const { return m_copies; }
    void SetCopies(int value);
    TRGPrinterDuplex Duplex() const { return m_duplex; }
    void SetDuplex(TRGPrinterDuplex value);
    TRGPrinterOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TRGPrinterOrientation value);
    int PaperLength() const { return m_paperLength; }
    void SetPaperLength(int value);
    // Paper size, accepted only when the selected printer lists it.
    int PaperSize2() const { return m_paperSize2; }
    void SetPaperSize2(int value);
    int PaperWidth() const { return m_paperWidth; }
    void SetPaperWidth(int value);
    int PrintQuality() const { return m_printQuality; }
    void SetPrintQuality(int value);
    TRGPrinterSpecificInfo *SpecificDriverInfo() const { return m_specificDriverInfo.get(); }
    // Unless the owner is loading bytes of the selected printer, equal bytes
    // change nothing; otherwise they are taken and marked assigned.
    void SetSpecificDriverInfo(const TRGPrinterSpecificInfo *value);
    TRGPrinterTTOption TTOption() const { return m_ttOption; }
    void SetTTOption(TRGPrinterTTOption value);

    enum Property {
        pBin2, pCollate, pColor, pCopies, pDuplex, pOrientation, pPaperLength, pPaperSize2, pPaperWidth,
        pPrintQuality, pTTOption, PropertyCount
    };
    bool IsAssigned(Property property) const { return m_assigned[property]; }

    // The selected printer's names when the settings were made.
    const TRGPrinterNames &PrinterNames() const { return m_printerNames; }
    // The printer's device mode when the settings were made (or last
    // snapshot); none without a printer.
    const std::optional<TRGDeviceMode> &Snapshot() const { return m_snapshot; }

private:
    bool ownerLoading() const;
    template <class V>
    void set(V &field, V value, Property property);
    void fromDeviceMode(const TRGDeviceMode &mode);
    void readLegacyBin(TReader &reader);
    void readLegacyPaperSize(TReader &reader);

    TComponent *m_owner;
    TRGPrinterNames m_printerNames;
    std::optional<TRGDeviceMode> m_snapshot;
    int m_bin2 = 0;
    bool m_collate = false;
    TRGPrinterColor m_color = rgpcMonochrome;
    int m_copies = 0;
    TRGPrinterDuplex m_duplex = rgpdSimplex;
    TRGPrinterOrientation m_orientation = rgpoPortrait;
    int m_paperLength = 0;
    int m_paperSize2 = 0;
    int m_paperWidth = 0;
    int m_printQuality = 0;
    std::unique_ptr<TRGPrinterSpecificInfo> m_specificDriverInfo;
    TRGPrinterTTOption m_ttOption = rgpttoBitmap;
    bool m_assigned[PropertyCount] = {};
};

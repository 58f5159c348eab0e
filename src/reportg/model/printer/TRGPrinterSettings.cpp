/*
 * Carries printer options between the report stream and the device mode of the selected printer.
 * The constructor fills the values from that device mode without marking them assigned; the
 * setters mark them, and the marks decide what is stored and, for copies and orientation, what
 * ApplyToPrinter writes. ApplyToPrinter edits the printer object's device mode in place. A caller
 * that wants the former state back needs a snapshot taken before that, which RestorePrinter then
 * compares and copies back.
 */
#include "TRGPrinterSettings.h"

#include "RGPrinter.h"
#include "platform/component/Component.h"
#include "platform/component/Reader.h"
#include "reportg/model/base/RGOfClass.h"

namespace {

// The position in the list is the paper source number, so the order and the reserved entries
// matter: rgpbCassette must stay at 14.
const QStringList BinNames{"rgpbUnknown", "rgpbDefault", "rgpbLower", "rgpbMiddle", "rgpbManual", "rgpbEnvelop",
                           "rgpbEnvMan", "rgpbAuto", "rgpbTractor", "rgpbSmallFmt", "rgpbLargeFmt",
                           "rgpbLargeCapacity", "rgpbReserved1", "rgpbReserved2", "rgpbCassette", "rgpbFormSource",
                           "rgpbLast"};
// Here too the position is the number handed to the printer: rgppA4 is 9.
const QStringList PaperNames{"rgppUnknown", "rgppLetter", "rgppSmallLetter", "rgppTabloid", "rgppLedger",
                             "rgppLegal", "rgppStatement", "rgppExecutive", "rgppA3", "rgppA4", "rgppA4Small",
                             "rgppA5", "rgppB4", "rgppB5", "rgppFolio", "rgppQuarto", "rgpp10x14", "rgpp11x17",
                             "rgppNote", "rgppEnv_9", "rgppEnv_10", "rgppEnv_11", "rgppEnv_12", "rgppEnv_14",
                             "rgppCSheet", "rgppDSheet", "rgppESheet"};

// The ordinal of a legacy identifier; EReadError (the reader names the
// property) for one it does not know.
int legacyOrdinal(TReader &reader, const QStringList &names)
{
    const QString ident = reader.ReadIdent();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(ident, Qt::CaseInsensitive) == 0)
            return int(i);
    throw EReadError(QStringLiteral("Valeur de propriété incorrecte"));
}

bool listed(const QList<int> &numbers, int value)
{
    return numbers.contains(value);
}

} // namespace

void TRGPrinterSettings::PublishProperties(TPropertyPublisher<TRGPrinterSettings> &p)
{
    // Builds the storage test of one property; the property is captured by value because the test
    // outlives this call.
    const auto assigned = [](Property property) {
        return [property](const TRGPrinterSettings *s) { return s->IsAssigned(property); };
    };
    p.integer("Bin2", &TRGPrinterSettings::Bin2, &TRGPrinterSettings::SetBin2).storedWhen(assigned(pBin2));
    p.boolean("Collate", &TRGPrinterSettings::Collate, &TRGPrinterSettings::SetCollate)
        .storedWhen(assigned(pCollate));
    p.enumeration("Color", &TRGPrinterSettings::Color, &TRGPrinterSettings::SetColor, {"rgpcMonochrome", "rgpcColor"})
        .storedWhen(assigned(pColor));
    p.integer("Copies", &TRGPrinterSettings::Copies, &TRGPrinterSettings::SetCopies).storedWhen(assigned(pCopies));
    p.enumeration("Duplex", &TRGPrinterSettings::Duplex, &TRGPrinterSettings::SetDuplex,
                  {"rgpdSimplex", "rgpdVertical", "rgpdHorizontal"})
        .storedWhen(assigned(pDuplex));
    p.enumeration("Orientation", &TRGPrinterSettings::Orientation, &TRGPrinterSettings::SetOrientation,
                  {"rgpoPortrait", "rgpoLandscape"})
        .storedWhen(assigned(pOrientation));
    p.integer("PaperLength", &TRGPrinterSettings::PaperLength, &TRGPrinterSettings::SetPaperLength)
        .storedWhen(assigned(pPaperLength));
    p.integer("PaperSize2", &TRGPrinterSettings::PaperSize2, &TRGPrinterSettings::SetPaperSize2)
        .storedWhen(assigned(pPaperSize2));
    p.integer("PaperWidth", &TRGPrinterSettings::PaperWidth, &TRGPrinterSettings::SetPaperWidth)
        .storedWhen(assigned(pPaperWidth));
    p.integer("PrintQuality", &TRGPrinterSettings::PrintQuality, &TRGPrinterSettings::SetPrintQuality)
        .storedWhen(assigned(pPrintQuality));
    // No storage condition here: the object filters its own name and bytes by its assigned flag.
    p.object("SpecificDriverInfo", &TRGPrinterSettings::SpecificDriverInfo,
             &TRGPrinterSettings::SetSpecificDriverInfo);
    p.enumeration("TTOption", &TRGPrinterSettings::TTOption, &TRGPrinterSettings::SetTTOption,
                  {"rgpttoBitmap", "rgpttoDownload", "rgpttoSubdev", "rgpttoDownload_Outline"})
        .storedWhen(assigned(pTTOption));
    // The null writer makes these entries read-only; their readers feed the same fields as Bin2
    // and PaperSize2.
    p.entry("Bin", &TRGPrinterSettings::readLegacyBin, nullptr);
    p.entry("PaperSize", &TRGPrinterSettings::readLegacyPaperSize, nullptr);
}

TRGPrinterSettings::TRGPrinterSettings(TComponent *owner) : m_owner(owner)
{
    try {
        if (IRGPrinterDevice *device = rgPrinterDevice()) {
            // The names must be read before fromDeviceMode, which labels the driver bytes with the
            // device name.
            m_printerNames = device->SelectedPrinter();
            m_snapshot = device->DeviceMode();
            if (m_snapshot)
                fromDeviceMode(*m_snapshot);
        }
    } catch (const ERGPrinter &) {
        // The names may already be filled when reading the device mode fails, so both are cleared
        // to keep them in step.
        m_printerNames = {};
        m_snapshot.reset();
    } catch (const ERGNoDefaultPrinterError &) {
        m_printerNames = {};
        m_snapshot.reset();
    }
    // From here on the pointer is never null; Assign, ApplyToPrinter and SetSpecificDriverInfo
    // dereference it unchecked.
    if (!m_specificDriverInfo)
        m_specificDriverInfo = std::make_unique<TRGPrinterSpecificInfo>();
}

TRGPrinterSettings::~TRGPrinterSettings() = default;

void TRGPrinterSettings::TakeSnapshot()
{
    IRGPrinterDevice *device = rgPrinterDevice();
    m_snapshot = device ? rgCopyDeviceMode(device->DeviceMode()) : std::nullopt;
}

void TRGPrinterSettings::ApplyToPrinter(bool Draft)
{
    IRGPrinterDevice *device = rgPrinterDevice();
    TRGDeviceMode *mode = device ? device->EditDeviceMode() : nullptr;
    if (!mode)
        return;
    mode->Collate = m_collate;
    // The enumerations count from 0 and the device mode from 1, hence the + 1 here and below:
    // rgpcColor (1) becomes 2.
    mode->Color = Draft ? rgpcMonochrome + 1 : m_color + 1;
    // Copies and orientation leave the printer's own value alone unless they were set; the other
    // options are written even when unassigned.
    if (m_assigned[pCopies])
        mode->Copies = m_copies;
    // One canvas per job again, unless a job is open.
    if (!device->IsPrinting())
        device->SetCanvasCount(1);
    mode->PaperSource = m_bin2;
    mode->Duplex = m_duplex + 1;
    if (m_assigned[pOrientation])
        mode->Orientation = m_orientation + 1;
    mode->PaperLength = m_paperLength;
    mode->PaperSize = m_paperSize2;
    mode->PaperWidth = m_paperWidth;
    // -2: the driver's lowest resolution.
    mode->PrintQuality = Draft ? -2 : m_printQuality;
    mode->TTOption = m_ttOption + 1;
    // Driver bytes go only to a mode of the same printer with the same byte count, since their
    // layout belongs to the driver.
    if (mode->DeviceName.compare(m_specificDriverInfo->DriverName(), Qt::CaseInsensitive) == 0 &&
        mode->DriverExtra.size() == m_specificDriverInfo->Size())
        mode->DriverExtra = m_specificDriverInfo->Data();
    // Comes last, so that the device is reset once with all the changes.
    device->ApplyDeviceMode();
}

void TRGPrinterSettings::RestorePrinter(const TRGPrinterSettings &settings, bool reset)
{
    IRGPrinterDevice *device = rgPrinterDevice();
    TRGDeviceMode *mode = device ? device->EditDeviceMode() : nullptr;
    const std::optional<TRGDeviceMode> &snapshot = settings.m_snapshot;
    // An equal mode also returns here, so the applied mode is then not forgotten either.
    if (!mode || !snapshot || !rgSameDeviceModeSize(*snapshot, *mode) || *snapshot == *mode)
        return;
    *mode = *snapshot;
    if (reset) {
        // The restored mode is applied before the device information is dropped.
        device->ApplyDeviceMode();
        device->ReleaseDeviceContexts();
    }
    // Done with or without reset, so the next ApplyDeviceMode resets the device even if the mode
    // looks unchanged.
    device->ClearAppliedDeviceMode();
}

void TRGPrinterSettings::fromDeviceMode(const TRGDeviceMode &mode)
{
    // The fields are written directly, not through the setters, so values that merely come from
    // the printer stay unassigned and are not stored.
    m_bin2 = mode.PaperSource;
    m_collate = mode.Collate;
    m_color = TRGPrinterColor(mode.Color - 1);
    m_copies = mode.Copies;
    m_duplex = TRGPrinterDuplex(mode.Duplex - 1);
    // Back from counting at 1 to the enumeration: orientation 2 becomes rgpoLandscape (1).
    m_orientation = TRGPrinterOrientation(mode.Orientation - 1);
    m_paperLength = mode.PaperLength;
    m_paperSize2 = mode.PaperSize;
    m_paperWidth = mode.PaperWidth;
    m_printQuality = mode.PrintQuality;
    m_ttOption = TRGPrinterTTOption(mode.TTOption - 1);
    // Cut to 32 characters like the DeviceName of a device mode, otherwise ApplyToPrinter would
    // not match a longer name.
    m_specificDriverInfo = std::make_unique<TRGPrinterSpecificInfo>(m_printerNames.Device.left(32),
                                                                    quint16(mode.DriverExtra.size()));
    m_specificDriverInfo->SetData(mode.DriverExtra);
}

void TRGPrinterSettings::Assign(const TPersistent *source)
{
    const auto *other = rgOfClass<TRGPrinterSettings>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The owner, printer names and snapshot are not copied: they describe where this object was
    // made, not the options chosen.
    m_bin2 = other->m_bin2;
    m_collate = other->m_collate;
    m_color = other->m_color;
    m_copies = other->m_copies;
    m_duplex = other->m_duplex;
    m_orientation = other->m_orientation;
    m_paperLength = other->m_paperLength;
    m_paperSize2 = other->m_paperSize2;
    m_paperWidth = other->m_paperWidth;
    m_printQuality = other->m_printQuality;
    m_ttOption = other->m_ttOption;
    // Copies into the object already held, so each settings object keeps its own driver bytes.
    m_specificDriverInfo->Assign(other->m_specificDriverInfo.get());
    std::copy(std::begin(other->m_assigned), std::end(other->m_assigned), std::begin(m_assigned));
}

bool TRGPrinterSettings::ownerLoading() const
{
    // Without an owner the settings never count as loading.
    return m_owner && m_owner->ComponentState().testFlag(csLoading);
}

template <class V>
void TRGPrinterSettings::set(V &field, V value, Property property)
{
    // While loading, an equal value is still marked assigned. If the printer gave 1 copy and the
    // stream says 1, the property stays stored on the next save; outside loading, setting 1 again
    // marks nothing.
    if (!ownerLoading() && value == field)
        return;
    field = value;
    m_assigned[property] = true;
}

void TRGPrinterSettings::SetBin2(int value)
{
    IRGPrinterDevice *device = rgPrinterDevice();
    // Without a printer device, or for a source it does not list, the value is dropped silently,
    // also while loading, and the property stays unassigned.
    if (device && listed(device->PaperSources(), value))
        set(m_bin2, value, pBin2);
}

void TRGPrinterSettings::SetCollate(bool value)
{
    set(m_collate, value, pCollate);
}

void TRGPrinterSettings::SetColor(TRGPrinterColor value)
{
    set(m_color, value, pColor);
}

void TRGPrinterSettings::SetCopies(int value)
{
    set(m_copies, value, pCopies);
}

void TRGPrinterSettings::SetDuplex(TRGPrinterDuplex value)
{
    set(m_duplex, value, pDuplex);
}

void TRGPrinterSettings::SetOrientation(TRGPrinterOrientation value)
{
    set(m_orientation, value, pOrientation);
}

void TRGPrinterSettings::SetPaperLength(int value)
{
    set(m_paperLength, value, pPaperLength);
}

void TRGPrinterSettings::SetPaperSize2(int value)
{
    IRGPrinterDevice *device = rgPrinterDevice();
    // Same rule as for Bin2: an unlisted size changes neither the value nor its mark.
    if (device && listed(device->PaperSizes(), value))
        set(m_paperSize2, value, pPaperSize2);
}

void TRGPrinterSettings::SetPaperWidth(int value)
{
    set(m_paperWidth, value, pPaperWidth);
}

void TRGPrinterSettings::SetPrintQuality(int value)
{
    set(m_printQuality, value, pPrintQuality);
}

void TRGPrinterSettings::SetTTOption(TRGPrinterTTOption value)
{
    set(m_ttOption, value, pTTOption);
}

void TRGPrinterSettings::SetSpecificDriverInfo(const TRGPrinterSpecificInfo *value)
{
    if (!value)
        return;
    // Same idea as in set(): bytes read for the selected printer are marked assigned even when
    // they equal those it already gave.
    const bool ownPrinterWhileLoading =
        ownerLoading() && value->DriverName() == m_printerNames.Device.left(32);
    if (!ownPrinterWhileLoading && value->IsEqual(*m_specificDriverInfo))
        return;
    m_specificDriverInfo->Assign(value);
    // Must follow Assign, which has just copied the source's own flag, possibly false.
    m_specificDriverInfo->SetAssigned(true);
}

void TRGPrinterSettings::readLegacyBin(TReader &reader)
{
    // The ordinal still passes the check in SetBin2, so a known name may have no effect on this
    // printer.
    SetBin2(legacyOrdinal(reader, BinNames));
}

void TRGPrinterSettings::readLegacyPaperSize(TReader &reader)
{
    // For example rgppA4 is read as 9 and kept only if the printer lists size 9.
    SetPaperSize2(legacyOrdinal(reader, PaperNames));
}

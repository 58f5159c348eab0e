// A report's printer settings over a fake printer: what they take from the
// printer, what they write (only what was set), the legacy names they read
// and never write, and the empty settings of a machine without printer.
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/printer/IRGPrinterDevice.h"
#include "reportg/model/printer/TRGPrinterSettings.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/support/FakeRGPrinter.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// A printer object with a device side: one selected printer, its device
// mode, the paper sources and sizes it lists; or a failure to find one.
class FakePrinterDevice : public FakeRGPrinter, public IRGPrinterDevice
{
public:
    // The failure hook throws from here, before any name is returned, which is how a test imitates
    // a machine where no printer can be selected.
    TRGPrinterNames SelectedPrinter() override
    {
        if (failure)
            failure();
        return {QStringLiteral("Laser Bureau"), QStringLiteral("pilote"), QStringLiteral("LPT1:")};
    }
    // The caller gets a copy, whereas EditDeviceMode hands out the address of the member itself.
    // Writes made through that pointer are therefore what the tests later read in mode.
    std::optional<TRGDeviceMode> DeviceMode() override { return mode; }
    // The settings check a paper source against this list: 4 is accepted and 5 is dropped.
    // PaperSizes does the same for sizes, where 11 passes and 3 does not.
    QList<int> PaperSources() override { return {1, 4, 7}; }
    QList<int> PaperSizes() override { return {1, 9, 11}; }
    TRGDeviceMode *EditDeviceMode() override { return &mode; }
    // This call and the next two only log their name, so the calls list shows which were made and
    // in what order, while mode changes through EditDeviceMode alone.
    void ApplyDeviceMode() override { calls << QStringLiteral("apply"); }
    void ClearAppliedDeviceMode() override { calls << QStringLiteral("clear"); }
    void ReleaseDeviceContexts() override { calls << QStringLiteral("release"); }
    bool IsPrinting() const override { return printing; }
    void SetCanvasCount(int count) override { canvasCounts << count; }

    TRGDeviceMode mode;
    bool printing = false;
    QList<int> canvasCounts;
    QStringList calls;
    std::function<void()> failure;
};

// Installs a FakePrinterDevice factory for its lifetime. Tests declare it before the ReportForm,
// so the form, destroyed in reverse order, goes away while the factory is still set.
struct FakeDeviceScope
{
    explicit FakeDeviceScope(std::function<void(FakePrinterDevice &)> setUp = {})
    {
        // The callback is captured by value because the factory can run after the constructor has
        // returned and its parameter is gone.
        rgSetPrinterFactory([setUp] {
            auto printer = std::make_unique<FakePrinterDevice>();
            printer->mode.PaperSource = 7;
            printer->mode.Copies = 2;
            printer->mode.Orientation = 2;
            printer->mode.PaperSize = 9;
            printer->mode.Color = 2;
            // The length is passed explicitly so that the array holds exactly four bytes. That
            // size matters: driver bytes of another length are not taken over by the settings.
            printer->mode.DriverExtra = QByteArray("\x01\x02\x03\x04", 4);
            printer->mode.DeviceName = QStringLiteral("Laser Bureau");
            // Runs after the defaults are filled in, so a test can override any of them.
            if (setUp)
                setUp(*printer);
            return printer;
        });
    }
    ~FakeDeviceScope() { rgSetPrinterFactory(nullptr); }
};

// Writes the whole form, turns it into text and keeps the report's lines that contain
// "PrinterSettings.", joined by line breaks. Comparing this text shows what would be stored, not
// just what the getters return.
QString settingsText(ReportForm &f)
{
    return propertyLines(text(written(*f.form)), QStringLiteral("RGReport1"))
        .filter(QStringLiteral("PrinterSettings."))
        .join(QLatin1Char('\n'));
}

TEST(TRGPrinterSettings, TakenFromThePrinterAndNothingWrittenUntilSet)
{
    FakeDeviceScope printer;
    ReportForm f;
    // The values are already those of the fake printer with no setter called: orientation 2 reads
    // as rgpoLandscape and colour 2 as rgpcColor.
    const TRGPrinterSettings *s = f.report->PrinterSettings();
    EXPECT_EQ(s->Bin2(), 7);
    EXPECT_EQ(s->Copies(), 2);
    EXPECT_EQ(s->Orientation(), rgpoLandscape);
    EXPECT_EQ(s->Color(), rgpcColor);
    EXPECT_EQ(s->PaperSize2(), 9);
    EXPECT_EQ(s->SpecificDriverInfo()->DriverName(), QStringLiteral("Laser Bureau"));
    EXPECT_EQ(s->SpecificDriverInfo()->Size(), 4);
    // Name and size come from the printer, yet the driver information does not count as assigned
    // until it is set, and so neither is written.
    EXPECT_FALSE(s->SpecificDriverInfo()->Assigned());
    // Only the entry of the driver bytes, empty.
    EXPECT_EQ(settingsText(f), QStringLiteral("PrinterSettings.SpecificDriverInfo.SpecDriverInfo = {}"));
}

// A value is written only if its setter changed something and the printer accepts it. The printer
// has 2 copies, so SetCopies(2) leaves no line, and source 5 is missing from {1, 4, 7}, so
// SetBin2(5) leaves none either.
TEST(TRGPrinterSettings, WhatIsWritten)
{
    const struct
    {
        const char *what;
        std::function<void(TRGPrinterSettings *)> set;
        QStringList lines;
    } cases[] = {
        {"a changed orientation", [](TRGPrinterSettings *s) { s->SetOrientation(rgpoPortrait); },
         {"PrinterSettings.Orientation = rgpoPortrait"}},
        {"the printer's own value is no change", [](TRGPrinterSettings *s) { s->SetCopies(2); }, {}},
        {"a listed paper source", [](TRGPrinterSettings *s) { s->SetBin2(4); }, {"PrinterSettings.Bin2 = 4"}},
        {"a paper source the printer does not list", [](TRGPrinterSettings *s) { s->SetBin2(5); }, {}},
        {"a listed paper size", [](TRGPrinterSettings *s) { s->SetPaperSize2(11); },
         {"PrinterSettings.PaperSize2 = 11"}},
        {"a paper size the printer does not list", [](TRGPrinterSettings *s) { s->SetPaperSize2(3); }, {}},
        {"several values",
         [](TRGPrinterSettings *s) {
             s->SetDuplex(rgpdVertical);
             s->SetCollate(true);
             s->SetTTOption(rgpttoDownload);
         },
         {"PrinterSettings.Collate = True", "PrinterSettings.Duplex = rgpdVertical",
          "PrinterSettings.TTOption = rgpttoDownload"}},
        {"other driver bytes",
         [](TRGPrinterSettings *s) {
             // The object dies when the lambda returns, before the form is written, so
             // SetSpecificDriverInfo has to copy the bytes and may not keep the pointer.
             TRGPrinterSpecificInfo info(QStringLiteral("Laser Bureau"), 4);
             info.SetData(QByteArray("\x09\x08\x07\x06", 4));
             s->SetSpecificDriverInfo(&info);
         },
         {"PrinterSettings.SpecificDriverInfo.DriverName = 'Laser Bureau'",
          "PrinterSettings.SpecificDriverInfo.SpecDriverInfo = {09080706}"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeDeviceScope printer;
        ReportForm f;
        c.set(f.report->PrinterSettings());
        QStringList expected = c.lines;
        // The row's label decides this: rows without "driver bytes" in it also expect the empty
        // entry. Rewording a label can therefore change what its row expects.
        if (!QString::fromLatin1(c.what).contains(QLatin1String("driver bytes")))
            expected << QStringLiteral("PrinterSettings.SpecificDriverInfo.SpecDriverInfo = {}");
        QStringList lines = settingsText(f).split(QLatin1Char('\n'));
        // Both lists are sorted because the order in which the properties are written is not part
        // of this check.
        lines.sort();
        expected.sort();
        EXPECT_EQ(lines, expected);
    }
}

TEST(TRGPrinterSettings, ReadBack)
{
    FakeDeviceScope printer;
    ReportForm f;
    TRGPrinterSettings *s = f.report->PrinterSettings();
    s->SetOrientation(rgpoPortrait);
    s->SetBin2(4);
    TRGPrinterSpecificInfo info(QStringLiteral("Laser Bureau"), 4);
    info.SetData(QByteArray("\x09\x08\x07\x06", 4));
    s->SetSpecificDriverInfo(&info);

    // The form is written and read again under the same fake printer, so the source and the driver
    // bytes are checked against the same lists and the same size of four.
    const std::unique_ptr<TComponent> copy = read(written(*f.form));
    const TRGPrinterSettings *r = reportOf(copy.get())->PrinterSettings();
    EXPECT_EQ(r->Orientation(), rgpoPortrait);
    EXPECT_TRUE(r->IsAssigned(TRGPrinterSettings::pOrientation));
    EXPECT_EQ(r->Bin2(), 4);
    // Copies was never set, so it must stay unassigned after reading; otherwise loading a report
    // would turn the printer's own value into a stored one.
    EXPECT_FALSE(r->IsAssigned(TRGPrinterSettings::pCopies));
    EXPECT_TRUE(r->SpecificDriverInfo()->Assigned());
    EXPECT_EQ(r->SpecificDriverInfo()->Data(), QByteArray("\x09\x08\x07\x06", 4));
}

TEST(TRGPrinterSettings, LegacyNamesAndForeignDriverBytes)
{
    FakeDeviceScope printer;
    // The form is spelled out as text and converted to the binary format, since the legacy names
    // can no longer be obtained by writing a report.
    const QByteArray bytes = binary(QStringLiteral("object Etat: TForm\n"
                                                   "  object RGReport1: TRGReport\n"
                                                   "    PrinterSettings.Bin = rgpbManual\n"
                                                   "    PrinterSettings.PaperSize = rgppA4\n"
                                                   "    PrinterSettings.SpecificDriverInfo.SpecDriverInfo = {0102}\n"
                                                   "  end\n"
                                                   "end\n"));
    const std::unique_ptr<TComponent> copy = read(bytes);
    const TRGPrinterSettings *s = reportOf(copy.get())->PrinterSettings();
    // The old names map to numbers, rgpbManual to 4 and rgppA4 to 9. Both are in the fake
    // printer's lists, so they are kept, and Bin2 counts as assigned just as if it had been set
    // directly.
    EXPECT_EQ(s->Bin2(), 4);
    EXPECT_TRUE(s->IsAssigned(TRGPrinterSettings::pBin2));
    EXPECT_EQ(s->PaperSize2(), 9);
    EXPECT_FALSE(s->SpecificDriverInfo()->Assigned()) << "two bytes where the driver has four";

    const QString again = propertyLines(text(written(*copy)), QStringLiteral("RGReport1")).join(u'\n');
    EXPECT_TRUE(again.contains(QLatin1String("PrinterSettings.Bin2 = 4")));
    EXPECT_TRUE(again.contains(QLatin1String("PrinterSettings.PaperSize2 = 9")));
    // The " =" is needed in the search text: "PrinterSettings.Bin" alone would also match the Bin2
    // line that is expected above.
    EXPECT_FALSE(again.contains(QLatin1String("PrinterSettings.Bin ="))) << "never written";
    EXPECT_FALSE(again.contains(QLatin1String("PrinterSettings.PaperSize =")));

    const QByteArray unknown = binary(QStringLiteral("object Etat: TForm\n"
                                                     "  object RGReport1: TRGReport\n"
                                                     "    PrinterSettings.Bin = rgpbNowhere\n"
                                                     "  end\n"
                                                     "end\n"));
    // An unknown legacy name stops the read with an error that names the property, rather than
    // being skipped.
    const QString message = raisedMessage<EReadError>([&] { read(unknown); });
    EXPECT_TRUE(message.contains(QLatin1String("PrinterSettings.Bin"))) << qPrintable(message);
}

// Both printer errors must be absorbed while the settings are made, leaving zero values and no
// snapshot. A caller can thus still open a report on a machine without a printer.
TEST(TRGPrinterSettings, NoPrinterGivesEmptySettings)
{
    const struct
    {
        const char *what;
        std::function<void()> failure;
    } cases[] = {
        {"no printer installed", [] { throw ERGPrinter(QStringLiteral("Aucune imprimante installée")); }},
        {"no default printer",
         [] { throw ERGNoDefaultPrinterError(QStringLiteral("Aucune imprimante par défaut sélectionnée")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The hook is set while the device is being built, so it is in place before the form first
        // asks for the selected printer. Capturing the row by reference is fine, as the row
        // outlives this scope.
        FakeDeviceScope printer([&c](FakePrinterDevice &p) { p.failure = c.failure; });
        ReportForm f;
        const TRGPrinterSettings *s = f.report->PrinterSettings();
        // The fake's device mode still holds 2 copies; getting 0 shows that nothing is read from
        // it once the selection has failed.
        EXPECT_EQ(s->Copies(), 0);
        EXPECT_EQ(s->SpecificDriverInfo()->Size(), 0);
        EXPECT_TRUE(s->SpecificDriverInfo()->DriverName().isEmpty());
        EXPECT_FALSE(s->Snapshot().has_value());
    }
    {
        SCOPED_TRACE("no printer object at all");
        ReportForm f;
        EXPECT_EQ(f.report->PrinterSettings()->SpecificDriverInfo()->Size(), 0);
        // Source 1 is in the fake's list, but no printer object is installed here, so there is no
        // list to find it in and the value is dropped.
        f.report->PrinterSettings()->SetBin2(1);
        EXPECT_FALSE(f.report->PrinterSettings()->IsAssigned(TRGPrinterSettings::pBin2));
    }
}

} // namespace

namespace {

// Gives the tests the installed object with its recorded calls. It needs a live FakeDeviceScope:
// without one rgPrinter raises, and with a different printer class the reference cast throws.
FakePrinterDevice &settingsTestDevice()
{
    return dynamic_cast<FakePrinterDevice &>(rgPrinter());
}

} // namespace

TEST(TRGPrinterSettings, ApplyToPrinterWritesTheDeviceMode)
{
    const struct
    {
        const char *what;
        std::function<void(TRGPrinterSettings *)> set;
        bool draft;
        std::function<void(const TRGDeviceMode &)> check;
    } cases[] = {
        // The printer's copies were changed after the settings were made:
        // unassigned copies leave them, the other fields are written.
        {"only the orientation set", [](TRGPrinterSettings *s) { s->SetOrientation(rgpoPortrait); }, false,
         [](const TRGDeviceMode &m) {
             EXPECT_EQ(m.Orientation, 1);
             // The settings read 2 copies, then the printer was changed to 5. Writing the
             // unassigned 2 back would undo that later change.
             EXPECT_EQ(m.Copies, 5);
             EXPECT_EQ(m.Color, 2);
             EXPECT_EQ(m.Duplex, 1);
             EXPECT_EQ(m.PaperSize, 9);
             EXPECT_EQ(m.PaperSource, 7);
             EXPECT_EQ(m.TTOption, 1);
         }},
        {"assigned copies", [](TRGPrinterSettings *s) { s->SetCopies(3); }, false,
         [](const TRGDeviceMode &m) { EXPECT_EQ(m.Copies, 3); }},
        {"draft", [](TRGPrinterSettings *s) { s->SetPrintQuality(600); }, true,
         [](const TRGDeviceMode &m) {
             // Draft overrides both colour and quality: colour goes from 2 to 1, and the 600 that
             // was explicitly set is replaced by -2.
             EXPECT_EQ(m.Color, 1);
             EXPECT_EQ(m.PrintQuality, -2);
         }},
        {"driver bytes of the printer",
         [](TRGPrinterSettings *s) {
             // The name differs from the printer's "Laser Bureau" only in case, and the bytes are
             // still applied.
             TRGPrinterSpecificInfo info(QStringLiteral("laser bureau"), 4);
             info.SetData(QByteArray("\x09\x08\x07\x06", 4));
             s->SetSpecificDriverInfo(&info);
         },
         false, [](const TRGDeviceMode &m) { EXPECT_EQ(m.DriverExtra, QByteArray("\x09\x08\x07\x06", 4)); }},
        {"driver bytes of another printer",
         [](TRGPrinterSettings *s) {
             // The size matches the driver's four bytes, so only the name tells them apart. The
             // printer must keep its own 01 02 03 04.
             TRGPrinterSpecificInfo info(QStringLiteral("Jet Atelier"), 4);
             info.SetData(QByteArray("\x09\x08\x07\x06", 4));
             s->SetSpecificDriverInfo(&info);
         },
         false, [](const TRGDeviceMode &m) { EXPECT_EQ(m.DriverExtra, QByteArray("\x01\x02\x03\x04", 4)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeDeviceScope printer;
        ReportForm f;
        TRGPrinterSettings *s = f.report->PrinterSettings();
        c.set(s);
        // The place of this line matters: after the settings have been taken and before they are
        // applied, so that the printer's copies and the settings' copies differ.
        settingsTestDevice().mode.Copies = 5;
        s->ApplyToPrinter(c.draft);
        c.check(settingsTestDevice().mode);
        // Applying ends in one "apply" and neither clears nor releases anything, in draft mode as
        // well.
        EXPECT_EQ(settingsTestDevice().calls, QStringList({"apply"}));
    }
}

// With no job open, applying sets the canvas count to 1 once. While printing it must not touch the
// count at all, hence the empty list.
TEST(TRGPrinterSettings, ApplyingGoesBackToOneCanvasOnlyWhenNoJobIsOpen)
{
    for (bool printing : {false, true}) {
        FakeDeviceScope printer;
        ReportForm f;
        settingsTestDevice().printing = printing;
        f.report->PrinterSettings()->ApplyToPrinter(false);
        EXPECT_EQ(settingsTestDevice().canvasCounts, printing ? QList<int>() : QList<int>({1})) << printing;
    }
}

TEST(TRGPrinterSettings, RestorePrinterPutsTheSnapshotBackOnlyWhenItDiffers)
{
    FakeDeviceScope printer;
    ReportForm f;
    TRGPrinterSettings *s = f.report->PrinterSettings();
    // The reference can be held for the whole test because rgPrinter returns the same object for
    // as long as the scope is alive.
    FakePrinterDevice &device = settingsTestDevice();

    // No snapshot was requested, so the comparison uses the one made along with the settings. The
    // mode has not changed since, so even with true nothing is called.
    TRGPrinterSettings::RestorePrinter(*s, true);
    EXPECT_TRUE(device.calls.isEmpty()) << "same device mode: the applied copy stays";

    device.mode.Orientation = 1;
    device.mode.Copies = 9;
    // Orientation returns from 1 to 2 and copies from 9 to 2, the values of the snapshot. With
    // false, the applied mode is only cleared.
    TRGPrinterSettings::RestorePrinter(*s, false);
    EXPECT_EQ(device.mode.Orientation, 2);
    EXPECT_EQ(device.mode.Copies, 2);
    EXPECT_EQ(device.calls, QStringList({"clear"}));

    device.calls.clear();
    device.mode.Copies = 9;
    TRGPrinterSettings::RestorePrinter(*s, true);
    // With true the restored mode is applied and the device contexts are released before the
    // clear, and the list comparison fixes that order.
    EXPECT_EQ(device.calls, QStringList({"apply", "release", "clear"}));

    // Another size of driver bytes: another driver, nothing taken.
    device.calls.clear();
    device.mode.Copies = 9;
    // Six bytes against the snapshot's four. The whole restore is skipped, not just the driver
    // bytes, so copies stays at 9 and no call is logged.
    device.mode.DriverExtra = QByteArray(6, '\0');
    TRGPrinterSettings::RestorePrinter(*s, true);
    EXPECT_EQ(device.mode.Copies, 9);
    EXPECT_TRUE(device.calls.isEmpty());

    // The new snapshot replaces the old one and takes the current mode, including the 9 copies and
    // the six driver bytes. It then equals the device's mode, while a missing mode never counts as
    // the same as an existing one.
    s->TakeSnapshot();
    EXPECT_TRUE(rgSameDeviceMode(s->Snapshot(), device.mode));
    EXPECT_FALSE(rgSameDeviceMode(s->Snapshot(), std::nullopt));
    EXPECT_EQ(rgCopyDeviceMode(device.mode), std::optional<TRGDeviceMode>(device.mode));
}

// The standard printing data module's own run: the generation parameters it
// passes, the printer settings the run applies from them, and the printer
// object put back when the preview closes.
#include "GridPrintFixtures.h"

#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "reportg/engine/RunFakes.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/printer/IRGPrinterDevice.h"
#include "reportg/preview/TRGPreviewScrollBox.h"
#include "reportg/preview/TRGStandardPreview.h"
#include "reportg/services/RGServices.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace gptest;

// The built-in "PDF" printer alone, selected, while it lives.
struct PdfPrinterOnly
{
    // Installs the factory before selecting, because select() works on whatever rgPrinter()
    // returns and needs the TRGPrinter that this factory builds.
    PdfPrinterOnly()
    {
        rgSetPrinterFactory(factory());
        select();
    }
    // Returns a callable rather than a printer, so the constructor can install it directly and the
    // second test can pass the same recipe through its service choices. Each call builds a fresh
    // TRGPrinter whose scripted backend lists no printers of its own.
    static TRGPrinterFactory factory()
    {
        return [] {
            return std::make_unique<TRGPrinter>(
                std::make_unique<ProgramPrinterBackend>(
                    std::make_unique<ScriptedPrinterBackend>(QStringList(), QString()), true),
                QStringList());
        };
    }
    // The cast is to a reference, so a current printer of another type throws std::bad_cast
    // instead of being passed over. Call it only once factory() is in force.
    static void select() { dynamic_cast<TRGPrinter &>(rgPrinter()).SetPrinter(QStringLiteral("PDF")); }
    ~PdfPrinterOnly() { rgSetPrinterFactory(nullptr); }
    // A copy's destructor would withdraw the factory while the first object still relies on it,
    // hence no copying.
    PdfPrinterOnly(const PdfPrinterOnly &) = delete;
    PdfPrinterOnly &operator=(const PdfPrinterOnly &) = delete;

    // The printer object's orientation: 1 portrait, 2 landscape; 0 without
    // a device mode.
    static int orientation()
    {
        IRGPrinterDevice *device = rgPrinterDevice();
        const std::optional<TRGDeviceMode> mode = device ? device->DeviceMode() : std::nullopt;
        return mode ? mode->Orientation : 0;
    }
};

// The template with the title in its page header, a unique field.
QByteArray titledTemplateBytes()
{
    rgfixtures::ReportBuilder report;
    report.report().SetTitle(QStringLiteral("Liste"));
    TRGStructure *header = report.addStructure(TRGReport::HighPageIndex, QStringLiteral("HautDePage"), 80);
    report.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 160);
    TRGCustomField *title = report.addUniqueField(QStringLiteral("rgufTitre"), QStringLiteral("ZZTITRE"), rgdtAlphanumeric);
    report.addFieldControl(QStringLiteral("rgfTitre"), title, header, QRect(40, 40, 600, 20));
    // The writer is a temporary that is gone at the end of its statement, before the bytes are
    // read. Returning bytes instead of the stream lets each caller fill a stream of its own.
    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(&report.form());
    return stream.Bytes();
}

// A grid wider than 20 cm: it prints in landscape.
void addWideColumns(GridOverRows &host)
{
    // The two widths add up to 800. Taken as pixels at 96 per inch, 20 cm is about 756, so the
    // columns pass the limit together while neither does alone.
    host.addColumn(QStringLiteral("CODE"), 400, QStringLiteral("Code"));
    host.addColumn(QStringLiteral("LIBELLE"), 400, QStringLiteral("Libellé"));
}

// Works on recorded fakes: the surroundings log the steps and the parameters of the run, and no
// preview window has to be closed. Locals die in reverse order, so the print object goes first,
// while the grid, the stream and the printer it was given still exist.
TEST(DmPrintGridRun, GeneratesModallyInTheStandardPreviewWithItsOwnPrinterSettings)
{
    FixedMeasures measures;
    ScriptedReportUi ui;
    PdfPrinterOnly printer;
    runtest::RunSurroundings surroundings;
    GridOverRows host;
    addWideColumns(host);
    TMemoryStream stream;
    setStreamBytes(stream, templateBytes());
    // Gives the final check its meaning: a 2 at the end shows a change only if the run started
    // from 1. A 0 here, for want of a device mode, stops the test as well.
    ASSERT_EQ(PdfPrinterOnly::orientation(), 1);

    TGridPrint print(nullptr);
    print.SetKdGrid(host.grid.get());
    print.Print(&stream);

    const runtest::RunLog &log = surroundings.log;
    EXPECT_TRUE(log.steps.contains(QStringLiteral("StandardPreview")));
    EXPECT_TRUE(log.steps.contains(QStringLiteral("ShowModal")));
    // Fatal because front() on an empty container is undefined. It also pins down that one Print()
    // call makes one generation.
    ASSERT_EQ(log.params.size(), 1u);
    const TRGGenerateParams &params = log.params.front();
    // The only parameter expected to be set. The others checked below must stay false, zero or
    // empty.
    EXPECT_EQ(params.UseCurrentSettings, 1);
    EXPECT_FALSE(params.DataOnly);
    EXPECT_FALSE(params.ExpandDetails);
    EXPECT_FALSE(params.IgnoreConditions);
    EXPECT_FALSE(params.PDFParams.Enabled);
    EXPECT_TRUE(params.PDFParams.FileName.isEmpty());
    EXPECT_FALSE(params.PDFParams.PrintToo);
    EXPECT_EQ(params.PDFParams.JPEGQuality, 0);
    EXPECT_FALSE(params.PDFParams.AskFileName);
    EXPECT_FALSE(params.Draft);
    EXPECT_FALSE(params.NoFill);
    EXPECT_EQ(params.SkippedLabels, 0);
    EXPECT_FALSE(params.ForceAutoSize);
    EXPECT_EQ(params.StartSide, 0);
    EXPECT_FALSE(params.ForceDataOnly);
    EXPECT_FALSE(params.NoFileSplit);
    EXPECT_FALSE(params.TwoPass);
    EXPECT_FALSE(params.AutoValidate);
    // The run applied its own settings: the landscape of the wide grid
    // reached the printer (the faked preview never closes to put it back).
    EXPECT_EQ(PdfPrinterOnly::orientation(), 2);
    // Undoes the landscape by hand through the writable device mode, so that the orientation is
    // not left at 2 when the test ends.
    rgPrinterDevice()->EditDeviceMode()->Orientation = 1;
}

// Uses a real preview window. Print() is expected to come back only after that window closes, so
// whatever must be seen while it is open is gathered by a timer callback armed beforehand, and the
// checks follow once Print() has returned.
TEST(DmPrintGridRun, ClosingThePreviewPutsThePrinterBack)
{
    // The program's services, over the PDF printer alone and fixed measures.
    ScriptedReportUi ui;
    // The choices carry a plain pointer to ui, so ui is declared before the services and outlives
    // them.
    RGServiceChoices choices;
    choices.printerFactory = PdfPrinterOnly::factory();
    choices.designMeasurer = std::make_shared<FixedAdvanceMeasurer>(1, 16);
    choices.userInterface = &ui;
    const RGInstalledServices services(std::move(choices));
    // No PdfPrinterOnly object exists here to make the selection, so it is made explicitly, once
    // the services have brought in the printer factory.
    PdfPrinterOnly::select();
    GridOverRows host(5);
    addWideColumns(host);
    // Leaves the cursor on the third of five rows, C3. From a middle row, a print that stopped at
    // the first or last row without returning would be noticed.
    host.rows.First();
    host.rows.Next();
    host.rows.Next();
    TMemoryStream stream;
    setStreamBytes(stream, titledTemplateBytes());
    ASSERT_EQ(PdfPrinterOnly::orientation(), 1);

    int orientationShown = 0;
    int pagesShown = 0;
    // A QPointer turns null by itself when its widget is destroyed, which lets the test ask
    // afterwards whether the preview freed itself without touching a dead object.
    QPointer<TRGStandardPreview> shown;
    // Held in a std::function because the lambda passes itself to the timer again. It captures
    // locals by reference, which is sound as long as it runs inside Print(), while they are alive.
    std::function<void()> closeWhenShown = [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TRGStandardPreview *>(widget); form && form->isVisible())
                shown = form;
        if (!shown) {
            QTimer::singleShot(10, closeWhenShown);
            return;
        }
        // Both values are read before close(), since closing puts the orientation back and may end
        // the preview's life.
        orientationShown = PdfPrinterOnly::orientation();
        pagesShown = shown->Preview()->AbsolutePage();
        shown->close();
    };
    // Must be armed before Print(): a zero delay still waits for an event loop, and the one that
    // runs next is the preview's.
    QTimer::singleShot(0, closeWhenShown);

    TGridPrint print(nullptr);
    print.SetKdGrid(host.grid.get());
    print.SetTitle(QStringLiteral("Liste des codes"));
    QStringList asked;
    // Records what reaches the caller's handler. A title arriving without text would be noted as a
    // bare "ZZTITRE=", which fails the check below, so the entry also proves that the title was
    // filled in beforehand.
    print.OnNeedData = [&](TObject *, IRGPrint *, const TRGInterfaceIteration &, const TRGInterfaceField &field,
                           TRGData &data, QString &, bool &) {
        if (field.Name == QLatin1String("ZZTITRE"))
            asked << QStringLiteral("ZZTITRE=") + data.Text.value_or(QString());
        else if (field.Name.compare(QLatin1String("CODE"), Qt::CaseInsensitive) == 0)
            asked << QStringLiteral("CODE");
    };
    print.Print(&stream);
    // Qt holds deferred deletions until an event loop takes them up, and none runs after Print()
    // here. Without this call the preview could still exist when its pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(orientationShown, 2) << "landscape while the preview shows the pages";
    EXPECT_EQ(pagesShown, 1);
    EXPECT_TRUE(shown.isNull()) << "the preview freed itself";
    EXPECT_EQ(PdfPrinterOnly::orientation(), 1) << "back to portrait once the preview closed";
    EXPECT_EQ(host.rows.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("C3"))
        << "the grid stays on its row";
    EXPECT_TRUE(asked.contains(QStringLiteral("ZZTITRE=Liste des codes")))
        << "the caller's handler sees the title already answered: " << asked.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(asked.count(QStringLiteral("CODE")), 5) << "one value per row of the grid's dataset";
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('\n')).toStdString();

    // Both factories are set through global functions, so they are cleared lest they carry over
    // into the next test.
    rgSetStandardPreviewFactory(nullptr);
    rgSetPrintFactory(nullptr);
}

} // namespace

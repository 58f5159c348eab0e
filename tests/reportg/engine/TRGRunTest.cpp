// The report run over faked page generators and previews and the printer
// object on a scripted backend: loading report streams, two-pass page
// totals, PDF and printer settings, skipped reports, chaining, bad input.
#include "RunFakes.h"
#include "platform/component/ClassRegistry.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/engine/IRGRunInterop.h"
#include "reportg/engine/RGRunClasses.h"
#include "reportg/engine/TRGPrinter.h"
#include "kordan/grid/kdGridPanelClasses.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/base/TRGGraphicStyleList.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/fields/TRGDisplayFormatOverload.h"
#include "reportg/model/printer/TRGPrinterSettings.h"
#include "reportg/services/RGGridCellEditorRegistration.h"
#include "support/ComponentStreamBytes.h"
#include "support/RaisedMessage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace runtest;
using testsupport::raisedMessage;

namespace {

// The message a run raises when its set-up is incomplete. Generate and LoadReport are both
// compared with it, so its accents and final full stop must match the engine's text exactly.
const QString RunTestBadConfiguration =
    QStringLiteral("Mauvais paramétrage des propriétés et événements du composant TRGRun.");

// Gives the smallest form a run accepts: a form holding one titled report. The title goes between
// the quotes as it is, so an apostrophe in it would end the string early. An empty title gives
// Title = '', which the XML context check relies on.
QString runTestForm(const QString &title)
{
    return QStringLiteral("object Etat: TForm\n"
                          "  object RGReport1: TRGReport\n"
                          "    Title = '%1'\n"
                          "  end\n"
                          "end\n")
        .arg(title);
}

// Builds the PDF part of the generation parameters. The two defaulted arguments stay at 0 and
// false in the rows that do not look at quality or file prompting.
TRGPDFParams runTestPdf(bool enabled, const QString &file, bool printToo, int jpegQuality = 0, bool askFileName = false)
{
    TRGPDFParams pdf;
    pdf.Enabled = enabled;
    pdf.FileName = file;
    pdf.PrintToo = printToo;
    pdf.JPEGQuality = jpegQuality;
    pdf.AskFileName = askFileName;
    return pdf;
}

// Replaces the whole content of a stream that several rows reuse. Without the cut to size 0, a
// short form written over a longer one would keep the tail of the old bytes.
void runTestFill(TMemoryStream &stream, const QByteArray &bytes)
{
    stream.SetSize(0);
    stream.WriteBuffer(bytes.constData(), bytes.size());
    // The run reads from the start whatever the position.
    stream.SetPosition(stream.Size());
}

// Installs the printer object over scripted queues before the run exists
// (the run's printer settings read the printer when made).
struct RunTestPrinter
{
    // Registers the run classes, then installs a factory for the printer object. The factory holds
    // its own copies of the names, because it can be called after the constructor's arguments are
    // gone.
    explicit RunTestPrinter(const QStringList &names = {QStringLiteral("Laser"), QStringLiteral("Jet")},
                            const QString &defaultName = QStringLiteral("Laser"))
    {
        RegisterRunClasses();
        rgSetPrinterFactory([names, defaultName] {
            return std::make_unique<TRGPrinter>(std::make_unique<ScriptedPrinterBackend>(names, defaultName),
                                                QStringList());
        });
    }
    // Removes the factory altogether and does not put back an earlier one. When two of these
    // objects are nested, the end of the inner one leaves the outer one without its factory.
    ~RunTestPrinter() { rgSetPrinterFactory(nullptr); }
    // Casts to a reference, so a printer object of another type throws std::bad_cast here instead
    // of giving a null pointer to check.
    TRGPrinter &printer() { return dynamic_cast<TRGPrinter &>(rgPrinter()); }
};

// Holds a run that is ready to generate, with its surroundings. Member order matters: the run is
// declared after the printer, the surroundings and the stream, so it is built after them and
// destroyed before them. It keeps a plain pointer to the stream, which must outlive it. The log is
// a reference into the surroundings and has to follow them.
class RunTest : public ::testing::Test
{
protected:
    RunTest() { configure(); }
    // Takes the printer list from a derived fixture and gives no default printer name, so an empty
    // list means a machine without any printer.
    explicit RunTest(const QStringList &printers) : printer(printers, QString()) { configure(); }

    // Makes a fresh run over the form titled Premier. Tests call it again for each table row, so
    // handlers, report number and loaded form do not pass from one row to the next. The stream
    // object is reused: its content is replaced, its address stays.
    void configure()
    {
        run = std::make_unique<TRGRun>(nullptr);
        runTestFill(stream, testsupport::fromText(runTestForm(QStringLiteral("Premier"))));
        run->ReportStream = &stream;
        // Does nothing, but has to be there: a run without a field-data handler is refused as
        // badly configured unless conditions are ignored or a host exchange is named.
        run->OnNeedFieldData = [](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                  const TRGInterfaceField &, TRGData &, QString &, TRGIGAFieldParams &) {};
    }

    RunTestPrinter printer;
    RunSurroundings surroundings;
    RecordedBoxes ui;
    TMemoryStream stream;
    std::unique_ptr<TRGRun> run;
    RunLog &log = surroundings.log;
};

TEST(RunClassesTest, TheWhitelistHoldsTheFortySevenNamesAndRegistersTheBuiltOnes)
{
    // Both registrations have to come before the loop, which compares the list with what the
    // stream reader and the grid have on record.
    rgInstallGridCellEditorClasses();
    RegisterRunClasses();
    const QStringList &names = rgRunClassNames();
    ASSERT_EQ(names.size(), 47);
    EXPECT_EQ(names.first(), QStringLiteral("TRGParser"));
    EXPECT_EQ(names.at(1), QStringLiteral("TRGReport"));
    EXPECT_EQ(names.last(), QStringLiteral("TRGConditionShape"));
    // Works on a copy because removeDuplicates changes the list. It returns how many entries it
    // took out, so 0 means that no name occurs twice.
    EXPECT_EQ(QStringList(names).removeDuplicates(), 0);
    int built = 0;
    for (const QString &name : names) {
        SCOPED_TRACE(qPrintable(name));
        // Registered exactly when built: stream classes with the reader,
        // cell editors with the grid.
        EXPECT_EQ(GetClass(name), rgRunClass(name));
        // A class known to the grid is one that is built but has no stream class. The two
        // registries therefore never share a name of the list.
        EXPECT_EQ(bool(kdFindGridPanelClass(name)), rgIsRunClassBuilt(name) && !rgRunClass(name));
        built += rgIsRunClassBuilt(name) ? 1 : 0;
    }
    // Equals the size of the list, so no name in it is still waiting for its class.
    EXPECT_EQ(built, 47);
    EXPECT_NE(rgRunClass(QStringLiteral("TRGReport")), nullptr);
    EXPECT_EQ(rgRunClass(QStringLiteral("TButton")), nullptr);
}

TEST_F(RunTest, PageTotalsOfTheExample)
{
    // Five pages; the layout engine resets its numbering on the third.
    run->SetGenerationPass(1);
    // The flag tells whether a page ends its numbering sequence. The third page closes the first
    // sequence at 3; the last two pages stay open until the change of pass closes the second
    // sequence at 2.
    for (bool closed : {false, false, true, false, false})
        run->RecordPageCount(closed);
    EXPECT_EQ(run->GetPageCount(0), 0) << "nothing is answered during the first pass";
    run->SetGenerationPass(2);
    const int open = TRGRun::OpenPageCount;
    // Counts sit on the closing pages and the others hold the open mark. The trailing 2 was not
    // recorded as closed: moving to the second pass wrote it on the last page.
    EXPECT_EQ(run->PageCounts(), (std::vector<int>{open, open, 3, open, 2}));
    const struct
    {
        // An open page takes the count of the next closing one: index 0 gives 3, found at index 2,
        // and index 3 gives 2, found at index 4. Indexes outside the five pages, here 5 and -1,
        // answer 0 instead of failing.
        int index;
        int count;
    } cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 0}, {-1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(run->GetPageCount(c.index), c.count) << "page index " << c.index;
    EXPECT_EQ(run->PageNumber(), 1);

    // Pages recorded outside the first pass are not counted.
    run->RecordPageCount(true);
    EXPECT_EQ(run->PageCounts().size(), 5u);
    // Back outside the second pass, index 0 answers 0 although it gave 3 a moment ago.
    run->SetGenerationPass(0);
    EXPECT_EQ(run->GetPageCount(0), 0);
}

// Passing a null preview makes the run create the standard one. StandardPreview is logged once
// even with two passes, while the steps from HidePDFButtons to StartPreview come once per pass.
// Show belongs to the last pass, and a stopped run never reaches it.
TEST_F(RunTest, TwoPassesShareOneStandardPreviewAndAStoppedFirstPassEndsTheRun)
{
    const struct
    {
        const char *what;
        bool twoPass;
        bool stop;
        QStringList steps;
        // Total read at index 2, the third and last page of the faked first pass. It is 3 with two
        // complete passes, and 0 when there is one pass or when the second never starts.
        int pageCount;
    } cases[] = {
        // Without a PDF file name the standard preview hides its PDF buttons.
        {"one pass",
         false,
         false,
         {"StandardPreview", "HidePDFButtons", "CreatePrint edit=0", "FirstPageNumber 1", "StartPreview Premier",
          "Show"},
         0},
        {"two passes: the first goes to the last page unseen",
         true,
         false,
         {"StandardPreview", "HidePDFButtons", "CreatePrint edit=0", "FirstPageNumber 1", "StartPreview Premier",
          "LastPage", "HidePDFButtons", "CreatePrint edit=0", "FirstPageNumber 1", "StartPreview Premier", "Show"},
         3},
        {"the user stops the first pass",
         true,
         true,
         {"StandardPreview", "HidePDFButtons", "CreatePrint edit=0", "FirstPageNumber 1", "StartPreview Premier",
          "LastPage"},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The log has to be emptied, as the same run serves all three rows. This also shows that
        // nothing lingers: the total goes from 3 in the second row back to 0 in the third.
        log.steps.clear();
        log.firstPassPages = 3;
        log.stopFirstPass = c.stop;
        TRGGenerateParams params;
        params.TwoPass = c.twoPass;
        run->Generate(nullptr, false, params);
        EXPECT_EQ(log.steps, c.steps);
        EXPECT_EQ(run->Aborted(), c.stop);
        EXPECT_EQ(run->GetPageCount(2), c.pageCount);
        EXPECT_NE(run->Form(), nullptr) << "the form stays while the preview shows it";
    }
}

TEST_F(RunTest, ConfigurationErrorsComeBeforeAnyFormIsRead)
{
    const struct
    {
        const char *what;
        // Breaks or completes the configuration of a run that is otherwise valid, so each row
        // depends on one condition alone.
        std::function<void(TRGRun &, TRGGenerateParams &)> setUp;
        bool refused;
    } cases[] = {
        {"no report stream", [](TRGRun &r, TRGGenerateParams &) { r.ReportStream = nullptr; }, true},
        {"no field-data handler", [](TRGRun &r, TRGGenerateParams &) { r.OnNeedFieldData = nullptr; }, true},
        {"no field-data handler for a blank form",
         [](TRGRun &r, TRGGenerateParams &p) {
             // With conditions ignored, the missing handler is accepted and the generation goes
             // through to Show.
             r.OnNeedFieldData = nullptr;
             p.IgnoreConditions = true;
         },
         false},
        {"a multi-report run without next-report handler",
         [](TRGRun &r, TRGGenerateParams &) { r.SetMultiReport(true); }, true},
        {"a multi-report run with its handler",
         [](TRGRun &r, TRGGenerateParams &) {
             r.SetMultiReport(true);
             r.OnNextReport = [](TRGRun *, TRGGenerateParams &, QString &) { return false; };
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The rows clear handlers and switch on multi-report mode, so each one needs a new run.
        configure();
        log.steps.clear();
        TRGGenerateParams params;
        c.setUp(*run, params);
        LoggingPreview preview(log);
        const QString message = raisedMessage<ERGReportError>([&] { run->Generate(&preview, false, params); });
        // For an accepted row the expected message is the empty string, which stands for no error
        // raised.
        EXPECT_EQ(message, c.refused ? RunTestBadConfiguration : QString());
        // A refused run has no form at all, which shows that the check comes before the stream is
        // read.
        EXPECT_EQ(run->Form() == nullptr, c.refused);
        EXPECT_EQ(log.steps.contains(QStringLiteral("Show")), !c.refused);
    }
}

TEST_F(RunTest, PdfParametersConfigureThePrinterObject)
{
    // The name is only carried to the printer object and compared there, so the directory does not
    // need to exist.
    const QString file = QStringLiteral("/nonexistent/état.pdf");
    const struct
    {
        const char *what;
        TRGPDFParams pdf;
        // PDF mode needs both the enabled flag and a file name. The first row is enabled without a
        // name and the third has a name without being enabled; both give false.
        bool pdfMode;
        // Follows the parameter once a file is named, even with the output disabled, as in the
        // third row. Without a file it is false although the first row asks for it.
        bool printToo;
        // The buttons are hidden whenever PDF output is not active, so naming a file without
        // enabling it, as in the third row, does not keep them.
        bool buttonsHidden;
    } cases[] = {
        {"no file: no PDF output, no PDF buttons", runTestPdf(true, QString(), true), false, false, true},
        {"a file, enabled", runTestPdf(true, file, true, 3, true), true, true, false},
        {"a file, not enabled", runTestPdf(false, file, true), false, true, true},
        {"a file, enabled, printed only to the file", runTestPdf(true, file, false), true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        log.steps.clear();
        log.params.clear();
        // What an earlier run left on the printer object.
        printer.printer().SetPDFMode(!c.pdfMode);
        printer.printer().PrintToo = !c.printToo;
        TRGGenerateParams params;
        params.PDFParams = c.pdf;
        LoggingPreview preview(log);
        run->Generate(&preview, false, params);
        TRGPrinter &p = printer.printer();
        EXPECT_EQ(p.PDFMode(), c.pdfMode);
        EXPECT_EQ(p.PrintToo, c.printToo);
        EXPECT_EQ(log.steps.contains(QStringLiteral("HidePDFButtons")), c.buttonsHidden);
        // An assertion rather than an expectation, because the next line reads the first entry.
        // The log was emptied above, so exactly one set of parameters comes from this run.
        ASSERT_EQ(log.params.size(), 1u);
        // The preview gets corrected parameters: Enabled is turned off when the file name is
        // empty, as in the first row, even though the caller passed true.
        EXPECT_EQ(log.params[0].PDFParams.Enabled, c.pdf.Enabled && !c.pdf.FileName.isEmpty());
        // Name, quality and prompting are compared only when PDF mode is on; the other rows make
        // no promise about them.
        if (c.pdfMode) {
            EXPECT_EQ(p.OutputFileName, file);
            EXPECT_EQ(p.JPEGQuality, c.pdf.JPEGQuality);
            EXPECT_EQ(p.AskPDFFileName, c.pdf.AskFileName);
        }
    }
}

TEST_F(RunTest, SkippedReportsAreAbsorbedAndAMultiReportRunAsksForTheNext)
{
    TMemoryStream second;
    runTestFill(second, testsupport::fromText(runTestForm(QStringLiteral("Second"))));
    const struct
    {
        const char *what;
        bool multi;
        // Thrown while the print is being created for the first report. Both exception types mean
        // that the report is skipped, and neither may leave Generate.
        std::function<void()> skip;
        // The single-report rows set this to 1 too. Their report number stays 0, so a run without
        // multi-report mode does not move on even when a handler would say yes.
        int nextAnswers; // OnNextReport answers true this many times
        QStringList started;
        int reportNumber;
    } cases[] = {
        {"single: condition false", false, [] { throw ERGFormGenerationCondition(QString()); }, 1, {}, 0},
        {"single: no occurrence", false, [] { throw ERGFormNoOccurrence(QString()); }, 1, {}, 0},
        {"multi: the next report is generated",
         true,
         [] { throw ERGFormGenerationCondition(QString()); },
         1,
         {"StartPreview Second"},
         1},
        {"multi: no occurrence either",
         true,
         [] { throw ERGFormNoOccurrence(QString()); },
         1,
         {"StartPreview Second"},
         1},
        {"multi: no next report", true, [] { throw ERGFormNoOccurrence(QString()); }, 0, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The report number and the handlers belong to the run, so each row needs a new one.
        // SetMultiReport and OnNextReport must then be set again.
        configure();
        log.steps.clear();
        run->SetMultiReport(c.multi);
        int answers = c.nextAnswers;
        run->OnNextReport = [&](TRGRun *sender, TRGGenerateParams &, QString &) {
            // Tests before it counts down: with 1 the first question gets true and a second would
            // get false. With 0 the first question already ends the chain.
            if (answers-- <= 0)
                return false;
            // Changing the stream is how the handler supplies the next report; the run reads
            // whatever stream is set when it loads again.
            sender->ReportStream = &second;
            return true;
        };
        log.onCreatePrint = [&](TRGReport *report) {
            // Throws for the first report alone. Without this test the report titled Second would
            // be skipped as well and StartPreview would never be logged.
            if (report->Title() == QLatin1String("Premier"))
                c.skip();
        };
        LoggingPreview preview(log);
        run->Generate(&preview, false, TRGGenerateParams());
        EXPECT_EQ(log.steps.filter(QStringLiteral("StartPreview")), c.started);
        EXPECT_EQ(run->ReportNumber(), c.reportNumber);
        // A skipped report of a multi-report run is freed at once.
        const bool formKept = !c.multi || !c.started.isEmpty();
        EXPECT_EQ(run->Form() != nullptr, formKept);
        // A skipped report is a normal outcome, so the user is shown no message box.
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
    // The callback refers to the loop's row, which no longer exists, while the log lives on in the
    // fixture. It has to be dropped here.
    log.onCreatePrint = nullptr;
}

TEST_F(RunTest, GraphicStylesAreCollectedAndADuplicateEndsTheGeneration)
{
    QStringList ids{QStringLiteral("Titre"), QStringLiteral("Total")};
    // Hands out one identifier per question. When the list is empty it leaves accept alone, and
    // that ends the collection: two identifiers mean two styles and a last question that is not
    // accepted.
    auto offer = [&](bool &accept, TRGGraphicStyle *style) {
        if (ids.isEmpty())
            return;
        // Removes the identifier from the captured list. Refilling that list later feeds the next
        // generation through the same handler.
        style->SetId(ids.takeFirst());
        accept = true;
    };
    run->OnNeedGraphicStyle = offer;
    LoggingPreview preview(log);
    run->Generate(&preview, false, TRGGenerateParams());
    ASSERT_EQ(run->GraphicStyles()->Count(), 2);
    // Styles keep the order in which they were accepted.
    EXPECT_EQ(run->GraphicStyles()->Items(1)->Id(), QStringLiteral("Total"));

    // The list is rebuilt at each pass; the second "titre" is refused.
    ids = QStringList{QStringLiteral("Titre"), QStringLiteral("titre")};
    log.steps.clear();
    EXPECT_EQ(raisedMessage<Exception>([&] { run->Generate(&preview, false, TRGGenerateParams()); }),
              QStringLiteral("Objet déjà présent."));
    // The first Titre is in the list and the refused titre is not, so identifiers are compared
    // without regard to case. A count of 3 would mean that the styles of the first generation had
    // stayed.
    EXPECT_EQ(run->GraphicStyles()->Count(), 1);
    // The error comes before the preview is shown, so the user never sees a report with an
    // incomplete style list.
    EXPECT_FALSE(log.steps.contains(QStringLiteral("Show")));
}

// Runs the usual set-up over an empty printer list. Creating a run must work without a printer;
// the absence shows when it generates.
class RunWithoutPrinterTest : public RunTest
{
protected:
    RunWithoutPrinterTest() : RunTest(QStringList()) {}
};

TEST_F(RunWithoutPrinterTest, NoPrinterIsToldInTheGenerationBoxAndGenerateReturns)
{
    TRGGenerateParams params;
    params.TwoPass = true;
    LoggingPreview preview(log);
    run->Generate(&preview, false, params);
    // Each pass tells it, as the second pass still starts.
    const QString box =
        QStringLiteral("Génération d'un état | Aucune imprimante installée | %1").arg(int(TRGMessageKind::Error));
    EXPECT_EQ(ui.boxes, (QStringList{box, box}));
    // Nothing reaches the preview, not even the hiding of its PDF buttons, so the printer check
    // comes before that preparation.
    EXPECT_TRUE(log.steps.isEmpty());
    EXPECT_EQ(run->Form(), nullptr);
}

TEST_F(RunTest, PrinterSettingsFollowUseCurrentSettings)
{
    const struct
    {
        // Mode 0 renews the snapshot and leaves the run's own settings aside, mode 1 renews it and
        // applies them, and mode 2 does neither.
        int useCurrentSettings;
        bool snapshotRenewed;
        bool runSettingsApplied;
        // The generation starts with 3 copies and the printer is then set to 7. Mode 0 goes back
        // to 3 on the next load; modes 1 and 2 leave the 7.
        int copiesAfterNextLoad; // 3: the report's printer was restored
    } cases[] = {
        {0, true, false, 3},
        {1, true, true, 7},
        {2, false, false, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.useCurrentSettings);
        // A new printer for each row, since the row edits its device mode and the change would
        // carry over. It has to come before configure, because a new run reads the printer's
        // settings when it is made.
        RunTestPrinter fresh;
        configure();
        TRGPrinter &p = fresh.printer();
        // Copied by value. DeviceMode gives a pointer to the live settings, so keeping the pointer
        // would make the later comparisons follow the edits.
        const TRGDeviceMode before = *p.DeviceMode();
        run->PrinterSettings()->SetOrientation(rgpoLandscape);
        run->PrinterSettings()->SetColor(rgpcColor);
        // The printer changed since the run was made.
        p.EditDeviceMode()->Copies = 3;

        TRGGenerateParams params;
        params.UseCurrentSettings = c.useCurrentSettings;
        params.Draft = true;
        LoggingPreview preview(log);
        run->Generate(&preview, false, params);

        ASSERT_TRUE(run->PrinterSettings()->Snapshot().has_value());
        // The value 3 was set after the run was made, so it can be in the snapshot only if
        // Generate took a new one. Mode 2 still shows the number of copies from the time of
        // creation.
        EXPECT_EQ(run->PrinterSettings()->Snapshot()->Copies, c.snapshotRenewed ? 3 : before.Copies);
        const TRGDeviceMode after = *p.DeviceMode();
        // The run asks for landscape, which is 2 in the device mode. In modes 0 and 2 the request
        // is ignored and the printer keeps its own orientation.
        EXPECT_EQ(after.Orientation, c.runSettingsApplied ? 2 : before.Orientation);
        // The run was set to colour, so a monochrome result also shows that Draft wins over the
        // run's own colour setting.
        if (c.runSettingsApplied) {
            // Draft: monochrome at the lowest quality.
            EXPECT_EQ(after.Color, 1);
            EXPECT_EQ(after.PrintQuality, -2);
        }

        // The generation changed the printer; the next load of a report
        // puts back what the loaded report found, in mode 0 only.
        p.EditDeviceMode()->Copies = 7;
        run->LoadReport(params);
        EXPECT_EQ(p.DeviceMode()->Copies, c.copiesAfterNextLoad);
        // Frees the run while its printer object still exists. The local printer goes at the end
        // of this round, whereas the run belongs to the fixture and would otherwise outlive it.
        run.reset();
    }
}

TEST_F(RunTest, BadStreamsRaiseTheirErrorsAndLeaveNothingBehind)
{
    const QByteArray good = testsupport::fromText(runTestForm(QStringLiteral("Premier")));
    const struct
    {
        const char *what;
        QByteArray bytes;
        // Each row brings the catcher for the exception type it expects, so the type is checked
        // along with the text.
        std::function<QString(const std::function<void()> &)> raised;
        // For the truncated stream this is the path of the property being read when the bytes ran
        // out, which tells a user where the file is damaged.
        QString expected; // contained in the message
        // True for the form without a report alone: its stream was read to the end and the error
        // came afterwards. A failure during reading, or before it, leaves no form.
        bool formKept;
    } cases[] = {
        {"a truncated stream", good.left(good.size() - 6), raisedMessage<EReadError>,
         QStringLiteral("Etat.RGReport1.Title"), false},
        {"a form without report", testsupport::fromText(QStringLiteral("object Etat: TForm\nend\n")),
         raisedMessage<ERGReportError>, QStringLiteral("La forme ne possède pas de composant TRGReport"), true},
        {"a class outside the list",
         testsupport::fromText(QStringLiteral("object Etat: TForm\n  object RGReport1: TRGReport\n  end\n"
                                              "  object Bouton: TRGButton\n  end\nend\n")),
         raisedMessage<EClassNotFound>, QStringLiteral("TRGButton"), false},
        {"no stream at all", QByteArray(), raisedMessage<ERGReportError>, RunTestBadConfiguration, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        configure();
        runTestFill(stream, c.bytes);
        // Empty bytes stand for having no stream. The pointer is cleared, since an empty stream
        // object would still count as a stream.
        if (c.bytes.isEmpty())
            run->ReportStream = nullptr;
        LoggingPreview preview(log);
        // Calls LoadReport directly, so the last row also shows that loading checks the
        // configuration by itself, without going through Generate.
        const QString message = c.raised([&] { run->LoadReport(TRGGenerateParams()); });
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(message.contains(c.expected)) << qPrintable(message);
        EXPECT_EQ(run->Form() != nullptr, c.formKept);
    }
}

TEST_F(RunTest, ALoadedReportIsLinkedToTheRunWithItsEventsAndNumbers)
{
    int loaded = 0;
    // When the event fires, the form is already the run's current one and the report already leads
    // back to its run, so a handler may use both.
    run->OnReportLoaded = [&](THeadlessForm *form, TRGReport *report) {
        ++loaded;
        EXPECT_EQ(form, run->Form());
        EXPECT_EQ(rgRunOf(report), run.get());
    };
    // Has to be set before loading, as the report is expected to have its own OnBeforeGenerate as
    // soon as LoadReport returns.
    run->OnBeforeGenerate = [&] { log.steps << QStringLiteral("OnBeforeGenerate"); };
    TRGReport *report = run->LoadReport(TRGGenerateParams());
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(report->Run(), run.get());
    ASSERT_TRUE(report->OnBeforeGenerate);
    // The context is the report title in capitals: Premier gives PREMIER.
    EXPECT_EQ(report->Export()->XMLContextForm(), QStringLiteral("PREMIER"));

    // A report without title is the XML context "Form".
    runTestFill(stream, testsupport::fromText(runTestForm(QString())));
    EXPECT_EQ(run->LoadReport(TRGGenerateParams())->Export()->XMLContextForm(), QStringLiteral("Form"));
    // The earlier form is left for the caller to dispose of.
    EXPECT_NE(run->TakePreviousForm(), nullptr);
    // Taking the form also empties the slot, so the same form cannot be handed out twice.
    EXPECT_EQ(run->TakePreviousForm(), nullptr);

    // Page numbers: an unset one gives 1, a set one stays.
    const struct
    {
        // 0 counts as unset and starts at 1. As 0 is taken for that, -1 is the way to start at
        // page 0, and 5 goes through as it is.
        int runPageNumber;
        QString first;
    } cases[] = {{0, "FirstPageNumber 1"}, {-1, "FirstPageNumber 0"}, {5, "FirstPageNumber 5"}};
    for (const auto &c : cases) {
        log.steps.clear();
        run->SetPageNumber(c.runPageNumber);
        LoggingPreview preview(log);
        run->Generate(&preview, false, TRGGenerateParams());
        // A one-pass generation sets the first page number once, so the filtered log must hold
        // exactly one entry.
        EXPECT_EQ(log.steps.filter(QStringLiteral("FirstPageNumber")), QStringList{c.first});
    }
}

TEST_F(RunTest, ReportChainingMovesTheReportNumber)
{
    // Captured by reference: changing it later switches the answer of both chaining handlers
    // without installing them again.
    bool answer = true;
    QStringList fired;
    run->OnNextReport = [&](TRGRun *, TRGGenerateParams &, QString &) { return answer; };
    run->OnPreviousEditReport = [&](TRGRun *, TRGGenerateParams &, QString &) { return answer; };
    run->OnSynchronizeReport = [&](TRGRun *, int n) { fired << QStringLiteral("sync %1").arg(n); };
    TRGGenerateParams params;
    QString background;

    EXPECT_TRUE(run->NextReport(params, background));
    EXPECT_TRUE(run->NextReport(params, background));
    // Starts from 0 and moves by one with each accepted request: two steps forward give 2, one
    // step back gives 1.
    EXPECT_EQ(run->ReportNumber(), 2);
    EXPECT_TRUE(run->PreviousEditReport(params, background));
    EXPECT_EQ(run->ReportNumber(), 1);
    answer = false;
    EXPECT_FALSE(run->NextReport(params, background));
    EXPECT_FALSE(run->PreviousEditReport(params, background));
    // A refused request leaves the number alone in both directions; otherwise a user at the end of
    // the chain would drift away from the report on screen.
    EXPECT_EQ(run->ReportNumber(), 1);

    // Without handler: refused, number unchanged; with one: the number is
    // taken whatever the answer.
    EXPECT_FALSE(run->NeedEditReport(4, params, background));
    EXPECT_EQ(run->ReportNumber(), 1);
    run->OnNeedEditReport = [](TRGRun *, int, TRGGenerateParams &, QString &) { return false; };
    EXPECT_FALSE(run->NeedEditReport(4, params, background));
    EXPECT_EQ(run->ReportNumber(), 4);

    // The loaded report carries the number it was loaded with (4).
    run->LoadReport(params);
    // The run's number and that of the loaded report are both 4, so there is nothing to
    // synchronize and no event fires.
    run->SynchronizeReportNumber();
    EXPECT_TRUE(fired.isEmpty());
    answer = true;
    EXPECT_TRUE(run->NextReport(params, background));
    run->SynchronizeReportNumber();
    // NextReport moved the number to 5 without loading anything. Synchronizing brings it back to
    // the 4 of the loaded report and tells the handler that number.
    EXPECT_EQ(fired, QStringList{QStringLiteral("sync 4")});
    EXPECT_EQ(run->ReportNumber(), 4);
    // Without assembly and class names there is no exchange object, and a run that never had one
    // does not count as unbound.
    EXPECT_EQ(run->GetInteropObject(), nullptr);
    EXPECT_FALSE(run->IsInteropUnbound());
}

} // namespace

namespace {

// The host's side of the exchange, as a host bridge would install it.
class RunTestInterop : public IRGRunInterop
{
public:
    explicit RunTestInterop(TRGNextReportParams answer) : m_answer(std::move(answer)) {}
    // Copies the answer out in either case; an empty report file name is what says that there is
    // no next report.
    bool NextReport(TRGNextReportParams &answer) override
    {
        answer = m_answer;
        return !m_answer.ReportFileName.isEmpty();
    }
    // Creates new overload objects at each call and keeps no pointer to them, so freeing them is
    // up to the caller.
    QList<TRGDisplayFormatOverload *> DisplayFormatOverloads() override
    {
        const auto overload = [](TRGDataType type, int kind, const char *format) {
            auto *o = new TRGDisplayFormatOverload;
            o->DataType = type;
            // Kinds is a set of bits, so the kind's number becomes a position: kind 0 gives 1,
            // kind 2 gives 4.
            o->Kinds = TRGDisplayFormatOverload::TKinds(1u << kind);
            o->DisplayFormat = QString::fromLatin1(format);
            return o;
        };
        // A later match overrides an earlier one; other types never match.
        return {overload(rgdtAlphanumeric, rgfkText, "premier"), overload(rgdtAlphanumeric, rgfkText, "dernier"),
                overload(rgdtNumeric, rgfkText, "nombre")};
    }

private:
    TRGNextReportParams m_answer;
};

TEST_F(RunTest, AHostExchangeAnswersNextReportsAndOverloadsDisplayFormats)
{
    QTemporaryDir dir;
    const QString next = dir.filePath(QStringLiteral("suivant.rgf"));
    {
        // The inner block closes the file, so its bytes are on disk before the run opens it by
        // name.
        QFile file(next);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testsupport::fromText(runTestForm(QStringLiteral("Suivant"))));
    }
    TRGNextReportParams answer;
    answer.ReportFileName = next;
    answer.PDFFileName = QStringLiteral("suivant.pdf");
    answer.StartSide = 2;
    answer.TwoPass = true;
    // The answer is captured by value and copied into every exchange made. The names are checked
    // here because the factory receives them from the run.
    rgSetRunInteropFactory([answer](TRGRun *, const QString &assembly, const QString &cls) {
        EXPECT_EQ(assembly, QStringLiteral("Hote"));
        EXPECT_EQ(cls, QStringLiteral("Echange"));
        return std::make_unique<RunTestInterop>(answer);
    });
    run->ManagedAssemblyName = QStringLiteral("Hote");
    run->ManagedClassName = QStringLiteral("Echange");
    // The host answers the data requests: no handler is needed.
    run->OnNeedFieldData = nullptr;
    runTestFill(stream, testsupport::fromText(QStringLiteral("object Etat: TForm\n"
                                                             "  object RGReport1: TRGReport\n"
                                                             "  end\n"
                                                             "  object Champ: TRGTextField\n"
                                                             "    DataType = rgdtAlphanumeric\n"
                                                             "  end\n"
                                                             "  object Zone: TRGField\n"
                                                             "    CustomField = Champ\n"
                                                             "  end\n"
                                                             "end\n")));
    TRGGenerateParams params;
    run->LoadReport(params);
    // Zone is of no data type itself in the stream; it points to Champ, which is alphanumeric. The
    // overload is looked up through that link.
    auto *zone = dynamic_cast<TRGField *>(run->Form()->FindComponent(QStringLiteral("Zone")));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->DisplayFormat(), QStringLiteral("dernier"));

    QString background;
    // No OnNextReport is installed, so the true answer comes from the exchange. It moves the
    // report number like an event would and writes its file name, start side and pass mode into
    // the caller's parameters.
    ASSERT_TRUE(run->NextReport(params, background));
    EXPECT_EQ(run->ReportNumber(), 1);
    EXPECT_EQ(params.PDFParams.FileName, QStringLiteral("suivant.pdf"));
    EXPECT_EQ(params.StartSide, 2);
    EXPECT_TRUE(params.TwoPass);
    // The stream set on the run still holds the first form. The title Suivant shows that the file
    // named by the exchange now takes its place.
    EXPECT_EQ(run->LoadReport(params)->Title(), QStringLiteral("Suivant"));

    EXPECT_FALSE(run->IsInteropUnbound());
    run->ManagedAssemblyName.clear();
    run->ManagedClassName.clear();
    // Unbound means that an exchange object was made but its names are no longer set. Clearing the
    // names does not by itself count as never having had one.
    EXPECT_TRUE(run->IsInteropUnbound());
    // Frees the run, and the exchange with it, before the factory is removed.
    run.reset();
    rgSetRunInteropFactory(nullptr);
}

} // namespace

namespace {

TEST_F(RunTest, TheLoadedReportsInterfaceAsksTheRunsHandlers)
{
    // The report names Gen before Gen appears in the stream, so the link can be resolved only once
    // the later component has been read.
    runTestFill(stream, testsupport::fromText(QStringLiteral("object Etat: TForm\n"
                                                             "  object RGReport1: TRGReport\n"
                                                             "    InterfaceGenerating = Gen\n"
                                                             "  end\n"
                                                             "  object Gen: TRGInterfaceGenerating\n"
                                                             "  end\n"
                                                             "end\n")));
    QStringList asked;
    // The handlers have to be in place before LoadReport, which connects the loaded report's
    // interface to them.
    run->OnNeedFieldData = [&](TRGInterfaceGenerating *sender, IRGPrint *, const TRGInterfaceIteration &,
                               const TRGInterfaceField &field, TRGData &, QString &displayFormat, TRGIGAFieldParams &) {
        asked << QStringLiteral("field %1 from %2").arg(field.Name, sender->Name());
        displayFormat = QStringLiteral("0.00");
    };
    run->OnProvidePageNumber = [&](IRGPrint *, int page) { asked << QStringLiteral("page %1").arg(page); };
    run->OnNeedArray = nullptr;
    TRGInterfaceGenerating *generating = run->LoadReport(TRGGenerateParams())->InterfaceGenerating();
    ASSERT_NE(generating, nullptr);

    // Dispatched and copied handlers answer; an unset one leaves the
    // question unhandled.
    TRGInterfaceField field;
    field.Name = QStringLiteral("Prix");
    TRGData data;
    QString displayFormat;
    TRGIGAFieldParams params;
    ASSERT_TRUE(generating->OnNeedFieldData);
    generating->OnNeedFieldData(generating, nullptr, TRGInterfaceIteration(), field, data, displayFormat, params);
    ASSERT_TRUE(generating->OnProvidePageNumber);
    generating->OnProvidePageNumber(nullptr, 3);
    EXPECT_EQ(asked, (QStringList{"field Prix from Gen", "page 3"}));
    EXPECT_EQ(displayFormat, QStringLiteral("0.00"));
    EXPECT_FALSE(generating->OnNeedArray);
    // With no handler to ask, the interface gives false rather than calling an empty function,
    // which would throw.
    EXPECT_FALSE(generating->NeedArray(nullptr, 1));
}

} // namespace

namespace {

// The exchange as a script: it answers every request, or refuses them all,
// and counts what it was offered.
class DispatchTestInterop : public IRGRunInterop
{
public:
    // Keeps a reference to the caller's counter, so one total covers the exchanges of several
    // runs. The counter must outlive them.
    explicit DispatchTestInterop(bool answers, int &offered) : m_answers(answers), m_offered(offered) {}
    bool NextReport(TRGNextReportParams &) override { return false; }
    QList<TRGDisplayFormatOverload *> DisplayFormatOverloads() override { return {}; }
    bool NeedArray(TRGInterfaceGenerating *, IRGPrint *, quint32, bool &result) override
    {
        return offer([&] { result = true; });
    }
    bool NeedBackGround(TRGInterfaceGenerating *, int, TRGIGABackGroundImage &result) override
    {
        return offer([&] { result.FileName = QStringLiteral("hôte"); });
    }
    bool NeedDetail(TRGInterfaceGenerating *, IRGPrint *, quint32, QString &wording, bool &result) override
    {
        return offer([&] {
            wording = QStringLiteral("hôte");
            result = true;
        });
    }
    bool NeedDisplayFormatStyle(TRGDataType, int, bool &accept, QString &style, QString &) override
    {
        return offer([&] {
            accept = true;
            style = QStringLiteral("hôte");
        });
    }
    bool NeedGraphicStyle(bool &accept, TRGGraphicStyle *) override { return offer([&] { accept = true; }); }
    bool NeedFieldData(TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &, const TRGInterfaceField &,
                       TRGData &, QString &displayFormat, TRGIGAFieldParams &) override
    {
        return offer([&] { displayFormat = QStringLiteral("hôte"); });
    }
    bool NeedIteration(TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &, quint32, bool &result,
                       TRGIGAIterationParams &) override
    {
        return offer([&] { result = true; });
    }

private:
    // Counts the request before deciding, so a refused one is counted too. The outputs are written
    // only when it answers; on refusal they reach the event with the caller's values.
    template <class Answer>
    bool offer(Answer answer)
    {
        ++m_offered;
        if (m_answers)
            answer();
        return m_answers;
    }
    bool m_answers;
    int &m_offered;
};

// One request: sets the run's event (counting its calls and checking the
// arguments it gets are the ones dispatched), dispatches, and tells whether
// the outputs hold the host's answer.
struct DispatchCase
{
    const char *request;
    std::function<bool(TRGRun &run, int &eventCalls)> dispatch;
};

TEST_F(RunTest, EachRequestGoesToTheExchangeFirstAndToTheEventWhenRefusedOrWithoutExchange)
{
    // The value the text outputs start with. It differs from the host's, so an event that receives
    // it shows that a refusing exchange wrote nothing.
    const QString mine = QStringLiteral("mien");
    const DispatchCase cases[] = {
        {"NeedArray",
         [](TRGRun &run, int &calls) {
             run.OnNeedArray = [&](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
                 ++calls;
                 EXPECT_EQ(n, 4u);
                 EXPECT_FALSE(result);
             };
             bool result = false;
             run.DispatchNeedArray(nullptr, nullptr, 4, result);
             return result;
         }},
        {"NeedBackGround",
         [mine](TRGRun &run, int &calls) {
             run.OnNeedBackGround = [&](TRGInterfaceGenerating *, int n, TRGIGABackGroundImage &result) {
                 ++calls;
                 EXPECT_EQ(n, 2);
                 EXPECT_EQ(result.FileName, mine);
             };
             TRGIGABackGroundImage image{mine};
             run.DispatchNeedBackGround(nullptr, 2, image);
             return image.FileName == u"hôte";
         }},
        {"NeedDetail",
         [mine](TRGRun &run, int &calls) {
             run.OnNeedDetail = [&](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, QString &wording,
                                    bool &result) {
                 ++calls;
                 EXPECT_EQ(n, 5u);
                 EXPECT_EQ(wording, mine);
                 EXPECT_FALSE(result);
             };
             QString wording = mine;
             bool result = false;
             run.DispatchNeedDetail(nullptr, nullptr, 5, wording, result);
             // Both outputs have to carry the host's answer; a dispatch that passed on one of them
             // would count as unanswered.
             return wording == u"hôte" && result;
         }},
        {"NeedDisplayFormatStyle",
         [mine](TRGRun &run, int &calls) {
             run.OnNeedDisplayFormatStyle = [&](TRGDataType type, int index, bool &accept, QString &style,
                                                QString &) {
                 ++calls;
                 EXPECT_EQ(type, rgdtCurrency);
                 EXPECT_EQ(index, 3);
                 EXPECT_FALSE(accept);
                 EXPECT_EQ(style, mine);
             };
             bool accept = false;
             QString style = mine;
             QString libelle;
             run.DispatchNeedDisplayFormatStyle(rgdtCurrency, 3, accept, style, libelle);
             return accept && style == u"hôte";
         }},
        {"NeedGraphicStyle",
         [](TRGRun &run, int &calls) {
             TRGGraphicStyle style(nullptr);
             run.OnNeedGraphicStyle = [&](bool &accept, TRGGraphicStyle *given) {
                 ++calls;
                 EXPECT_FALSE(accept);
                 // Compares addresses: the handler must get the caller's own style object, since
                 // it fills that object in, and not a copy.
                 EXPECT_EQ(given, &style);
             };
             bool accept = false;
             run.DispatchNeedGraphicStyle(accept, &style);
             return accept;
         }},
        {"NeedFieldData",
         [mine](TRGRun &run, int &calls) {
             run.OnNeedFieldData = [&](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                       const TRGInterfaceField &field, TRGData &, QString &format,
                                       TRGIGAFieldParams &) {
                 ++calls;
                 EXPECT_EQ(field.Name, QStringLiteral("Prix"));
                 EXPECT_EQ(format, mine);
             };
             TRGInterfaceField field;
             field.Name = QStringLiteral("Prix");
             TRGData data;
             QString format = mine;
             TRGIGAFieldParams params;
             run.DispatchNeedFieldData(nullptr, nullptr, TRGInterfaceIteration(), field, data, format, params);
             return format == u"hôte";
         }},
        {"NeedIteration",
         [](TRGRun &run, int &calls) {
             run.OnNeedIteration = [&](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &iteration,
                                       std::uint32_t n, bool &result, TRGIGAIterationParams &) {
                 ++calls;
                 EXPECT_EQ(iteration.IterationName, QStringLiteral("LIGNES"));
                 EXPECT_EQ(n, 6u);
                 EXPECT_FALSE(result);
             };
             TRGInterfaceIteration iteration;
             iteration.IterationName = QStringLiteral("LIGNES");
             bool result = false;
             TRGIGAIterationParams params;
             run.DispatchNeedIteration(nullptr, nullptr, iteration, 6, result, params);
             return result;
         }},
    };
    // In the None round the factory is installed as in the others, but the run has no names, so no
    // exchange may be made.
    enum class Exchange { Answers, Refuses, None };
    for (const Exchange exchange : {Exchange::Answers, Exchange::Refuses, Exchange::None}) {
        int offered = 0;
        // Captures the round's mode and counter by reference. The next round replaces the factory
        // before anything can use the old variables.
        rgSetRunInteropFactory([&](TRGRun *, const QString &, const QString &) {
            return std::make_unique<DispatchTestInterop>(exchange == Exchange::Answers, offered);
        });
        for (const DispatchCase &c : cases) {
            SCOPED_TRACE(std::string(c.request) + (exchange == Exchange::Answers   ? " answered"
                                                   : exchange == Exchange::Refuses ? " refused"
                                                                                   : " without exchange"));
            // A new run per request, so the events and the exchange of one request cannot answer
            // for another.
            TRGRun run(nullptr);
            if (exchange != Exchange::None) {
                run.ManagedAssemblyName = QStringLiteral("Etats");
                run.ManagedClassName = QStringLiteral("Donnees");
            }
            int calls = 0;
            const bool hostAnswer = c.dispatch(run, calls);
            EXPECT_EQ(hostAnswer, exchange == Exchange::Answers);
            // The event is a fallback, not an addition: it stays silent when the exchange answers,
            // and is called exactly once when the exchange refuses or is absent.
            EXPECT_EQ(calls, exchange == Exchange::Answers ? 0 : 1);
        }
        // One offer for each of the seven requests in the table, whether answered or refused.
        // Adding a request to the table means raising this number.
        EXPECT_EQ(offered, exchange == Exchange::None ? 0 : 7);
    }
    // The last factory refers to variables of the finished loop, so it must not stay installed for
    // later tests.
    rgSetRunInteropFactory(nullptr);
}

} // namespace

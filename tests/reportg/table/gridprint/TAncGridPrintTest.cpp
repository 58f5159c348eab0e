// Printing a grid through a data module whose run records what it was
// given: the width rule (portrait, landscape at 28.7 cm, the warning),
// the built report handed to the run, the unique-field answers, the
// handlers, and bad input refused before anything is built.
#include "GridPrintFixtures.h"

#include "kordan/app/EKDAppli.h"
#include "platform/component/Reader.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "reportg/table/gridprint/TWqdExport.h"
#include "support/RaisedMessage.h"
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/table/RTExceptions.h"
#include "reportg/table/TRTBuilderTableData.h"
#include "reportg/table/TRTIteration.h"

#include <gtest/gtest.h>

namespace {

using namespace gptest;

// The members' order matters. The measurer comes first, since the template and the tables built
// later need it and its registered classes, and print comes last, so that it is destroyed while
// the grid and the stream still exist.
struct GridPrintTest : ::testing::Test
{
    // runRecord() is one static object shared by the whole process, so it is reset here and again
    // in the destructor. Otherwise a failure text set by one test would make the next test's run
    // throw.
    GridPrintTest()
    {
        runRecord() = RunRecord();
        setStreamBytes(stream, original);
        print.SetKdGrid(host.grid.get());
        print.SetTitle(QStringLiteral("Liste des codes"));
    }
    ~GridPrintTest() override { runRecord() = RunRecord(); }

    FixedMeasures measures; // "A" is 1 pixel: a column of width w is w + 4 pixels in the table.
    ScriptedReportUi ui;
    GridOverRows host;
    const QByteArray original = templateBytes();
    TMemoryStream stream;
    RecordingGridPrint print{nullptr};
};

// Each case prints two columns whose widths sit on or just beside a limit. For the first, (372 +
// 4) + (376 + 4) = 756 pixels, which still fits 20 cm; one pixel more turns the page to landscape,
// and one pixel beyond 1085 asks the user. OK prints in landscape all the same, Cancel gives up.
TEST_F(GridPrintTest, TheTableWidthChoosesTheOrientation)
{
    struct Case
    {
        int firstWidth;
        int secondWidth;
        bool answerOk;
        int runs;
        int warnings;
        TRGPrinterOrientation orientation;
        long double designWidth;
    };
    // Two columns: (w1 + 4) + (w2 + 4) pixels; 20 cm is 756, 28.7 cm 1085.
    const Case cases[] = {
        {372, 376, false, 1, 0, rgpoPortrait, 20.0L},      // 756
        {372, 377, false, 1, 0, rgpoLandscape, 28.7L},     // 757
        {536, 541, false, 1, 0, rgpoLandscape, 28.7L},     // 1085
        {536, 542, false, 0, 1, rgpoPortrait, 0},          // 1086, Cancel
        {536, 542, true, 1, 1, rgpoLandscape, 28.7L},      // 1086, OK
    };
    for (const Case &c : cases) {
        // The trace shows the table's total width: the two column widths plus 4 pixels for each.
        SCOPED_TRACE(c.firstWidth + c.secondWidth + 8);
        // A fresh grid for each case, so that columns do not pile up from one case to the next. It
        // replaces the fixture's grid in print.
        GridOverRows grid;
        grid.addColumn(QStringLiteral("CODE"), c.firstWidth);
        grid.addColumn(QStringLiteral("LIBELLE"), c.secondWidth);
        print.SetKdGrid(grid.grid.get());
        runRecord() = RunRecord();
        ui.warnings.clear();
        ui.answerOk = c.answerOk;
        // Needed in every round, because a successful Print leaves the built report in this stream
        // and the next case must start from the template.
        setStreamBytes(stream, original);
        // When the user cancels, the run is never reached. The record then holds only its
        // defaults, so orientation and design width are compared in the other branch alone.
        if (c.runs == 0) {
            EXPECT_THROW(print.Print(&stream), EAbort) << "Cancel ends in silence";
            EXPECT_EQ(stream.Bytes(), original) << "nothing built";
        } else {
            print.Print(&stream);
            EXPECT_EQ(runRecord().orientation, c.orientation);
            EXPECT_EQ(runRecord().designWidth, c.designWidth);
        }
        EXPECT_EQ(runRecord().runs, c.runs);
        EXPECT_EQ(ui.warnings.size(), c.warnings);
        EXPECT_EQ(print.Datamodule(), nullptr);
        // The data module is owned by print, so a component count of zero shows that it was
        // destroyed and not merely let go.
        EXPECT_EQ(print.ComponentCount(), 0) << "the data module is freed";
    }
}

// Follows one successful print from end to end: the columns reach the builder, the built report
// replaces the template in the stream, and the run receives that stream with both data handlers
// set. The recording module copies all this during RunReport, because the module no longer exists
// once Print returns.
TEST_F(GridPrintTest, TheRunGetsTheBuiltReportWithItsDataHandlers)
{
    host.addColumn(QStringLiteral("CODE"), 60, QStringLiteral("Code"));
    host.addColumn(QStringLiteral("MONTANT"), 80, QStringLiteral("Montant"));
    host.addColumn(QStringLiteral("ACTIF"), 30, QStringLiteral("Actif"));
    // Puts the dataset on its second row, C2. Printing from the first row and leaving the cursor
    // there, or at the end, would be caught by the last check.
    host.rows.First();
    host.rows.Next();
    print.Print(&stream);

    const RunRecord &record = runRecord();
    ASSERT_EQ(record.runs, 1);
    EXPECT_EQ(record.columns, 3);
    EXPECT_TRUE(record.iterationHandler);
    EXPECT_TRUE(record.fieldDataHandler);
    EXPECT_NE(record.stream, original);
    EXPECT_EQ(record.stream, stream.Bytes()) << "the template's stream holds the built report too";
    // The built report reads back with its table.
    TMemoryStream built;
    // Copied into a stream of its own, so that reading starts at position 0 and leaves the
    // fixture's stream alone.
    setStreamBytes(built, record.stream);
    THeadlessForm form(nullptr);
    TReader(built).ReadRootComponent(&form);
    EXPECT_NE(rgFindReport(&form), nullptr);
    EXPECT_EQ(host.rows.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("C2"))
        << "the grid stays on its row";
}

// The exclusions are written in another case than the field names and still remove both columns. A
// table without columns is no error: the report is built and run with a column count of 0.
TEST_F(GridPrintTest, ColumnsAllExcludedStillBuildAndRun)
{
    host.addColumn(QStringLiteral("CODE"), 60);
    host.addColumn(QStringLiteral("LIBELLE"), 60);
    print.SetColonneANePasImprimer({QStringLiteral("code"), QStringLiteral("Libelle")});
    print.Print(&stream);
    EXPECT_EQ(runRecord().runs, 1);
    EXPECT_EQ(runRecord().columns, 0);
}

// The handler is called once per column, in grid order, when the column already has its index in
// the table. A column whose field is not in the dataset is still passed, with a null field, so a
// handler must test the pointer before using it.
TEST_F(GridPrintTest, EachColumnGoesThroughTheDynamicFieldHandler)
{
    host.addColumn(QStringLiteral("CODE"), 60);
    host.addColumn(QStringLiteral("DISPARU"), 60);
    QStringList seen;
    print.OnDynamicFieldGenerate = [&](TRTBuilderTableData *&column, const QString &fieldName, TField *field) {
        // One entry reads "requested name, name of the field found or -, column index".
        seen << QStringLiteral("%1 %2 %3")
                    .arg(fieldName, field ? field->FieldName() : QStringLiteral("-"))
                    .arg(column->ColumnIndex());
        if (fieldName == QLatin1String("CODE"))
            column->SetTitle(QStringLiteral("Changé"));
    };
    print.Print(&stream);
    EXPECT_EQ(seen, QStringList({QStringLiteral("CODE CODE 0"), QStringLiteral("DISPARU - 1")}));
    // Only the part before the accented letter is searched for, so the check does not depend on
    // how the stream encodes that letter.
    EXPECT_TRUE(stream.Bytes().contains(QByteArray("Chang"))) << "the handler's change reaches the report";
}

// The recording run throws this text from RunReport, when the data module is already built and in
// use. Print must let the exception through unchanged and still destroy the module. The exception
// is caught by hand here so that its message can be compared.
TEST_F(GridPrintTest, AFailingRunPassesOnAndFreesTheDataModule)
{
    host.addColumn(QStringLiteral("CODE"), 60);
    runRecord().failure = QStringLiteral("imprimante absente");
    try {
        print.Print(&stream);
        ADD_FAILURE() << "the run's failure passes on";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("imprimante absente"));
    }
    EXPECT_EQ(print.Datamodule(), nullptr);
    EXPECT_EQ(print.ComponentCount(), 0);
}

// Half of the template's bytes cannot be read as a whole form, so the build fails before any run.
// The stream must keep the damaged bytes exactly: Print may not write to it until the build has
// succeeded.
TEST_F(GridPrintTest, ADamagedTemplatePassesTheBuilderErrorOn)
{
    host.addColumn(QStringLiteral("CODE"), 60);
    const QByteArray damaged = original.left(original.size() / 2);
    setStreamBytes(stream, damaged);
    EXPECT_THROW(print.Print(&stream), ERTBuilderTableError);
    EXPECT_EQ(runRecord().runs, 0);
    EXPECT_EQ(print.Datamodule(), nullptr);
    EXPECT_EQ(print.ComponentCount(), 0);
    EXPECT_EQ(stream.Bytes(), damaged) << "nothing written";
}

// The checks come in two stages. A missing grid or data source is refused before a data module is
// created (created stays 0); an empty dataset is found only once the module exists (created is 1),
// and the module must then be freed again. Both ways, the template stays untouched and nothing
// runs.
TEST_F(GridPrintTest, BadInputIsRefusedBeforeAnythingIsBuilt)
{
    host.addColumn(QStringLiteral("CODE"), 60);
    GridOverRows empty(0);
    empty.addColumn(QStringLiteral("CODE"), 60);
    TKDGrid unbound;
    struct Case
    {
        const char *why;
        TKDCustomGrid *grid;
        const char *message;
        int created;
    };
    const Case cases[] = {
        {"no grid", nullptr, "TAncGridPrint.CheckProperty Error : TAncGridPrint.KdGrid not assigned", 0},
        {"no data source", &unbound, "TAncGridPrint.CheckProperty Error : TAncGridPrint.KdGrid.dataSource not assigned",
         0},
        {"an empty dataset", empty.grid.get(), "Traitement impossible : l'ensemble de données est vide.", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A new printer for each case, so that its counter of created modules starts from 0.
        RecordingGridPrint refused(nullptr);
        refused.SetKdGrid(c.grid);
        setStreamBytes(stream, original);
        QString message;
        bool warning = false;
        try {
            // If Print does not throw, message stays empty and the comparison below fails, so no
            // separate failure call is needed.
            refused.Print(&stream);
        } catch (const EKDWarning &e) {
            // Stands before the general handler, so that a warning is recorded as one and not
            // taken for an ordinary exception.
            message = e.Message();
            warning = true;
        } catch (const Exception &e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(warning, c.created == 1) << "only the empty dataset is a warning";
        EXPECT_EQ(refused.created, c.created);
        EXPECT_EQ(refused.ComponentCount(), 0);
        EXPECT_EQ(stream.Bytes(), original);
        EXPECT_EQ(runRecord().runs, 0);
    }
}

// The printer does not own the grid, and the grid may go first. The property must then read null
// instead of keeping a dangling pointer.
TEST_F(GridPrintTest, AGridDestroyedBeforePrintingIsForgotten)
{
    auto grid = std::make_unique<TKDGrid>();
    print.SetKdGrid(grid.get());
    grid.reset();
    EXPECT_EQ(print.KdGrid(), nullptr);
}

// Calls CreateDatamodule directly, without printing, to look at the module before any run. Each
// setting has a distinct value, so two settings exchanged in the copying would show.
TEST_F(GridPrintTest, TheDataModuleGetsCopiesOfTheSettings)
{
    print.SetDescription(QStringLiteral("Description"));
    print.SetCodeSocie(QStringLiteral("SOC01"));
    print.SetLibSocie(QStringLiteral("Société Une"));
    print.SetDateEdition(46000.5);
    print.SetColonneANePasImprimer({QStringLiteral("A"), QStringLiteral("B")});
    // The handler does nothing; it is there only to be found set in the module.
    // OnDynamicFieldGenerate is left unset on purpose and must stay unset there.
    print.OnNeedData = [](TObject *, IRGPrint *, const TRGInterfaceIteration &, const TRGInterfaceField &, TRGData &,
                          QString &, bool &) {};
    // The module has print as its owner, yet the test deletes it: the unique_ptr goes at the end
    // of the test, before the fixture's print does.
    std::unique_ptr<TAncDmPrintGrid> module(print.CreateDatamodule());
    EXPECT_EQ(module->Owner(), &print);
    EXPECT_EQ(module->ClassType(), RecordingDmPrintGrid::StaticClass());
    EXPECT_EQ(module->Title(), QStringLiteral("Liste des codes"));
    EXPECT_EQ(module->Description(), QStringLiteral("Description"));
    EXPECT_EQ(module->CodeSocie(), QStringLiteral("SOC01"));
    EXPECT_EQ(module->LibSocie(), QStringLiteral("Société Une"));
    // 46000.5 has an exact binary form, so comparing for equality is reliable.
    EXPECT_EQ(module->DateEdition(), 46000.5);
    EXPECT_EQ(module->ColonneANePasImprimer(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(bool(module->OnNeedData));
    EXPECT_FALSE(bool(module->OnDynamicFieldGenerate));
    EXPECT_EQ(module->KdGrid(), host.grid.get());
    print.SetColonneANePasImprimer({QStringLiteral("C")});
    EXPECT_EQ(module->ColonneANePasImprimer().size(), 2) << "a copy, not the list itself";
}

// The base classes can be constructed, and their operations raise an exception when called without
// an override. The expected texts are literal: the data module's message starts with TxDmImprGrid,
// which is not its class name.
TEST(GridPrintClasses, TheBaseClassesNameTheirAbstractOperations)
{
    TAncGridPrint print(nullptr);
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { print.GetClassDatamodule(); }),
              QStringLiteral("TAncGridPrint.GetClassDatamodule : abstract function"));
    TAncDmPrintGrid module(nullptr);
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { module.GetRGRun(); }),
              QStringLiteral("TxDmImprGrid.GetRGRun : abstract function"));
    TGridPrint standard(nullptr);
    EXPECT_EQ(standard.GetClassDatamodule(), TDmPrintGrid::StaticClass());
    TDmPrintGrid printing(nullptr);
    EXPECT_EQ(printing.GetRGRun(), printing.aRGRun());
}

// Checks the state the constructor leaves, before any setting or grid is given. Besides fonts and
// colours it covers the wiring a print relies on: the builder's width handler, the generator's
// data handler, and the iteration attached to the generator.
TEST(GridPrintClasses, TheDataModuleIsSetForAPlainListing)
{
    gptest::FixedMeasures measures;
    TDmPrintGrid module(nullptr);
    const TRTBuilderTable *builder = module.RTBuilderTable();
    EXPECT_EQ(builder->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(builder->Font()->Height(), -11);
    EXPECT_EQ(builder->TableTitleFont()->Height(), -11);
    EXPECT_EQ(builder->LowTableFont()->Height(), -11);
    EXPECT_FALSE(builder->GeneralFont());
    EXPECT_EQ(builder->HightTableColor(), clYellow);
    EXPECT_EQ(builder->LowTableColor(), clWhite);
    EXPECT_EQ(builder->StyleUsed(), stNone);
    EXPECT_EQ(builder->DesignWidth(), 20.0L);
    EXPECT_TRUE(builder->DisplayTableLine());
    EXPECT_FALSE(builder->HighPage());
    EXPECT_FALSE(builder->LowDocument());
    EXPECT_TRUE(bool(builder->OnDesignWidthOver));
    EXPECT_EQ(module.RTGen()->PrinterOrientation(), rtpoPortrait);
    EXPECT_TRUE(bool(module.RTGen()->OnNeedData));
    EXPECT_EQ(module.RTIter()->ParentManager(), module.RTGen());
    EXPECT_TRUE(module.RTIter()->IterationName().isEmpty());
    const TExportOptions &options = *module.WqdExport()->Options();
    EXPECT_EQ(options.FormatType, eftUserDefined);
    EXPECT_EQ(options.FldSeparator, QStringLiteral(";"));
    EXPECT_EQ(options.RcrdSeparator, QStringLiteral("¶"));
    EXPECT_TRUE(options.DoOverride);
    EXPECT_FALSE(options.DoHeader);
}

// The handler is called directly, with no sender. From the starting 20 cm it sets 28.7 cm and
// landscape together; from any other width, here 21 cm, it must change neither.
TEST(GridPrintClasses, TheWidthHandlerTurnsOnlyTheTwentyCentimetrePage)
{
    gptest::FixedMeasures measures;
    TDmPrintGrid module(nullptr);
    module.DesignWidthOver(nullptr);
    EXPECT_EQ(module.RTBuilderTable()->DesignWidth(), 28.7L);
    EXPECT_EQ(module.RTGen()->PrinterOrientation(), rtpoLandscape);
    // Put back by hand, since the first call left landscape; a second turn would otherwise go
    // unnoticed.
    module.RTGen()->SetPrinterOrientation(rtpoPortrait);
    module.RTBuilderTable()->SetDesignWidth(21.0L);
    module.DesignWidthOver(nullptr);
    EXPECT_EQ(module.RTBuilderTable()->DesignWidth(), 21.0L);
    EXPECT_EQ(module.RTGen()->PrinterOrientation(), rtpoPortrait);
}

// The generator and the run have separate orientation types, and PrepareRun translates one into
// the other. In the first two cases the run starts with the opposite value, so a pass cannot come
// from a default. With rtpoDefineInReport the run's own setting must be left as it was.
TEST(GridPrintClasses, PrepareRunCarriesTheOrientationIntoTheRun)
{
    gptest::FixedMeasures measures;
    const struct
    {
        TRTPrinterOrientation generator;
        TRGPrinterOrientation before;
        TRGPrinterOrientation after;
    } cases[] = {
        {rtpoPortrait, rgpoLandscape, rgpoPortrait},
        {rtpoLandscape, rgpoPortrait, rgpoLandscape},
        {rtpoDefineInReport, rgpoLandscape, rgpoLandscape},
    };
    for (const auto &c : cases) {
        TDmPrintGrid module(nullptr);
        TMemoryStream report;
        module.RTGen()->SetReportStream(&report);
        module.RTGen()->SetPrinterOrientation(c.generator);
        module.aRGRun()->PrinterSettings()->SetOrientation(c.before);
        module.PrepareRun();
        EXPECT_EQ(module.aRGRun()->PrinterSettings()->Orientation(), c.after);
        EXPECT_EQ(module.aRGRun()->ReportStream, &report);
        EXPECT_TRUE(bool(module.aRGRun()->OnNeedIteration));
        EXPECT_TRUE(bool(module.aRGRun()->OnNeedFieldData));
        // The report stream is declared after the module and is destroyed before it, so the
        // generator is made to let go of it first.
        module.RTGen()->SetReportStream(nullptr);
    }
}

// NeedData gives its own answer first and then calls the caller's OnNeedData, which may replace
// it. The names are matched with their case: "zztitre" does not get the title that "ZZTITRE" gets.
TEST(GridPrintClasses, UniqueFieldsAreAnsweredByTheirExactNames)
{
    gptest::FixedMeasures measures;
    TDmPrintGrid module(nullptr);
    module.SetTitle(QStringLiteral("Titre"));
    module.SetDescription(QStringLiteral("Desc"));
    module.SetCodeSocie(QStringLiteral("SOC01"));
    module.SetLibSocie(QStringLiteral("Société Une"));
    module.SetDateEdition(46000.25);
    QStringList asked;
    // Answers one name and only notes the others. The cases expect processed to be true for that
    // name alone, so the module's own answers leave the flag false.
    module.OnNeedData = [&](TObject *, IRGPrint *, const TRGInterfaceIteration &, const TRGInterfaceField &field,
                            TRGData &data, QString &, bool &processed) {
        asked << field.Name;
        if (field.Name == QLatin1String("ZZCOPYRIGHTCLIENT")) {
            data.Text = QStringLiteral("(c) client");
            processed = true;
        }
    };
    struct Case
    {
        const char *name;
        TRGFieldKind kind;
        TRGDataType type;
        std::optional<QString> text;
        TDateTime dateTime;
        bool processed;
    };
    const Case cases[] = {
        {"ZZTITRE", rgfkUnique, rgdtAlphanumeric, QStringLiteral("Titre"), 0, false},
        {"ZZDESCRIPTION", rgfkUnique, rgdtAlphanumeric, QStringLiteral("Desc"), 0, false},
        {"ZZCODESOCIE", rgfkUnique, rgdtAlphanumeric, QStringLiteral("SOC01"), 0, false},
        {"ZZLIBSOCIETE", rgfkUnique, rgdtAlphanumeric, QStringLiteral("Société Une"), 0, false},
        {"ZZDATEDUJOUR", rgfkUnique, rgdtDateTime, QString(QLatin1String("")), 46000.25, false},
        {"ZZREFERENCE", rgfkUnique, rgdtAlphanumeric, QString(QLatin1String("")), 0, false},
        {"zztitre", rgfkUnique, rgdtAlphanumeric, QString(QLatin1String("")), 0, false},
        {"ZZCOPYRIGHTCLIENT", rgfkUnique, rgdtAlphanumeric, QStringLiteral("(c) client"), 0, true},
        // Not a unique field: left to the generator's look-up.
        {"ZZTITRE", rgfkIterate, rgdtAlphanumeric, QStringLiteral("avant"), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        TRGInterfaceField field;
        field.Name = QString::fromLatin1(c.name);
        field.FieldKind = c.kind;
        field.DataType = c.type;
        TRGData data;
        data.DataType = c.type;
        // A text that no answer contains, so that an answer can be told from data left alone. The
        // rgfkIterate case expects it back unchanged, although its name is one the module answers
        // for a unique field.
        data.Text = QStringLiteral("avant");
        QString displayFormat;
        bool processed = false;
        module.NeedData(nullptr, nullptr, TRGInterfaceIteration(), field, data, displayFormat, processed);
        EXPECT_EQ(data.Text, c.text);
        EXPECT_EQ(data.DateTime, c.dateTime);
        EXPECT_EQ(processed, c.processed);
        EXPECT_EQ(asked, QStringList({field.Name})) << "the caller's handler comes after, with the same field";
    }
}

// Calls the installed handler by hand, so no export takes place. The file name passed in is
// replaced by the folder's path with a closing slash, and the suffix is set in the options.
TEST(GridPrintClasses, TheExportHandlerPointsAtThePrivateTemporaryFolder)
{
    gptest::FixedMeasures measures;
    TDmPrintGrid module(nullptr);
    TWqdExport &exporter = *module.WqdExport();
    TExportOptions options;
    QString fileName = QStringLiteral("ignored");
    ASSERT_TRUE(bool(exporter.BeforeExport));
    exporter.BeforeExport(&exporter, options, fileName);
    EXPECT_EQ(options.FileSuffix, QStringLiteral(".txt"));
    EXPECT_EQ(fileName, PrivateTempFolder::forCurrentUser().path() + QLatin1Char('/'));
    EXPECT_FALSE(fileName.contains(QLatin1String("C:")));
}

} // namespace

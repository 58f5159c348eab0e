// Execute from the template to the written report: the eight captions, the
// silent abort, a failure in each step, the width warning, the ReportFile
// cases and damaged templates. Nothing is written when it fails.
#include "BuilderFixtures.h"

#include "fixtures/reportg/ReportBuilder.h"
#include "reportg/table/RTExceptions.h"
#include "reportg/table/TRTStyle.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "support/MutationFuzzer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <functional>

namespace {

using rttest::BuilderHost;
using rttest::ScriptedWarnings;
using rttest::setBytes;

// A template: a form with a report titled "Liste", a HighPage 80 high and
// an empty Body 160 high.
QByteArray templateBytes()
{
    // The report is assembled in memory and written out as a component stream, so the tests start
    // from bytes that went through the same format the builder reads and writes.
    rgfixtures::ReportBuilder report;
    report.report().SetTitle(QStringLiteral("Liste"));
    report.addStructure(TRGReport::HighPageIndex, QStringLiteral("HautDePage"), 80);
    report.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 160);
    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(&report.form());
    return stream.Bytes();
}

// The form a stream holds; null on a read failure (which fails the test).
std::unique_ptr<THeadlessForm> readForm(const QByteArray &bytes)
{
    TMemoryStream stream;
    setBytes(stream, bytes);
    // The form is created empty and filled by the reader. An exception from the reader leaves this
    // function, and the unique_ptr then frees the half-read form.
    auto form = std::make_unique<THeadlessForm>(nullptr);
    TReader(stream).ReadRootComponent(form.get());
    return form;
}

// The message of the ERTBuilderTableError action raises and the message of
// the cause nested in it.
std::pair<QString, QString> failureOf(const std::function<void()> &action)
{
    // ERTBuilderTableError is the one type caught here. Anything else, such as EAbort or
    // ERTCOLUMNWITHOVER if it is not derived from it, goes on to the caller and fails the test
    // there.
    try {
        action();
    } catch (const ERTBuilderTableError &e) {
        QString cause;
        try {
            // rethrow_if_nested does nothing when the error carries no cause, so cause then stays
            // empty. A nested exception that is not an Exception gives "?", which keeps it
            // distinct from having no cause.
            std::rethrow_if_nested(e);
        } catch (const Exception &nested) {
            cause = nested.Message();
        } catch (...) {
            cause = QStringLiteral("?");
        }
        return {e.Message(), cause};
    }
    // Two empty strings mean that the action raised nothing, so a comparison with an expected
    // message fails in that case too.
    return {};
}

// Shared set-up: a builder with two columns that reads its template from a memory stream and
// writes the result back to the same stream. Comparing the stream with original therefore shows
// whether a run wrote something.
struct ExecuteTest : ::testing::Test
{
    ExecuteTest()
    {
        host.addColumn(QStringLiteral("CODE"), 10);
        // The numeric type matters later: WhileBuildingTheDesigningInterfaceAsksTheBuilder expects
        // it to come back as rgdtNumeric.
        host.addColumn(QStringLiteral("QTE"), 5)->SetDataType(rtdtNumeric);
        setBytes(stream, original);
        host.builder->SetStream(&stream);
    }

    BuilderHost host;
    ScriptedWarnings ui;
    // Kept const as the reference for "nothing was written" and as the source for putting the
    // template back between runs. It is initialised before the constructor body copies it into
    // stream.
    const QByteArray original = templateBytes();
    TMemoryStream stream;
};

TEST_F(ExecuteTest, ReportsTheEightStepsInOrder)
{
    QStringList seen;
    // The last argument is the continue flag. It is left unnamed and untouched, so the run goes
    // through to its end.
    host.builder->OnStepExecute = [&](TObject *sender, const QString &msg, int step, int total, bool &) {
        EXPECT_EQ(sender, host.builder);
        EXPECT_EQ(total, 8);
        seen << QStringLiteral("%1 %2").arg(step).arg(msg);
    };
    host.builder->Execute();
    // Comparing whole lists catches a missing, repeated or swapped step, not just a wrong caption.
    EXPECT_EQ(seen, QStringList({
                        QString::fromUtf8("1 Initialisation des données."),
                        QString::fromUtf8("2 Création du haut de document."),
                        QString::fromUtf8("3 Création du haut de tableau."),
                        QString::fromUtf8("4 Création du/des haut de groupes."),
                        QString::fromUtf8("5 Création du corps de l'itération."),
                        QString::fromUtf8("6 Création du/des bas de groupes."),
                        QString::fromUtf8("7 Création du bas de tableau."),
                        QString::fromUtf8("8 Création du bas de document."),
                    }));
    EXPECT_NE(stream.Bytes(), original);
}

TEST_F(ExecuteTest, ClearingBContinueAtAnyStepAbortsSilentlyAndWritesNothing)
{
    // The same fixture serves all eight runs. That works because an aborted run must leave the
    // template in the stream, which the last check of each pass confirms for the next one.
    for (int stop = 1; stop <= 8; ++stop) {
        host.builder->OnStepExecute = [stop](TObject *, const QString &, int step, int, bool &bContinue) {
            // With stop at 3, steps 1 and 2 get true and step 3 gets false, so the run ends there
            // with EAbort rather than with a builder error.
            bContinue = step != stop;
        };
        EXPECT_THROW(host.builder->Execute(), EAbort) << stop;
        EXPECT_EQ(stream.Bytes(), original) << stop;
    }
}

TEST_F(ExecuteTest, AFailureInAStepRaisesItsMessageWithTheCauseAndWritesNothing)
{
    // Indexed by step minus one. Steps 4, 5 and 6 share one message, and the wording does not
    // follow the step captions, so a text cannot be derived from its caption.
    const char *messages[] = {
        "Erreur lors de l'initialisation des variables !",     "Erreur lors de l'initialisation du Haut de document !",
        "Erreur lors de l'initialisation du Haut de page !",   "Erreur lors de la création du corps du tableau !",
        "Erreur lors de la création du corps du tableau !",    "Erreur lors de la création du corps du tableau !",
        "Erreur lors de la création du bas de tableau !",      "Erreur lors de la création du bas de document !",
    };
    for (int failing = 1; failing <= 8; ++failing) {
        host.builder->OnStepExecute = [failing](TObject *, const QString &, int step, int, bool &) {
            // Throwing from the step event stands in for a failure inside that step. The builder
            // has to wrap the EConvertError in its own error and keep it nested, because failureOf
            // reads both.
            if (step == failing)
                throw EConvertError(QStringLiteral("cause %1").arg(step));
        };
        const auto [message, cause] = failureOf([&] { host.builder->Execute(); });
        EXPECT_EQ(message, QString::fromUtf8(messages[failing - 1])) << failing;
        // The cause carries the step number, for example "cause 5", which tells steps 4 to 6 apart
        // although their outer message is the same.
        EXPECT_EQ(cause, QStringLiteral("cause %1").arg(failing));
        EXPECT_EQ(stream.Bytes(), original) << failing;
    }
}

// A style whose application fails.
class FailingStyle : public TRTStyle
{
public:
    using TRTStyle::TRTStyle;
    // The text "style" is what the test looks for as the nested cause.
    void ApplyTo(TRTCustomBuilder *) override { throw EInvalidOperation(QStringLiteral("style")); }
};

// A style that records that it was applied, and to which builder.
class RecordingStyle : public TRTStyle
{
public:
    using TRTStyle::TRTStyle;
    void ApplyTo(TRTCustomBuilder *builder) override { appliedTo = builder; }
    TRTCustomBuilder *appliedTo = nullptr;
};

// The second half proves where the style is applied: its failure comes out under the message of
// step 1, the same text as the first entry in the table of step failures.
TEST_F(ExecuteTest, TheStyleIsAppliedInTheLayoutStep)
{
    auto *recording = new RecordingStyle(host.host.get());
    host.builder->SetStyle(recording);
    host.builder->Execute();
    EXPECT_EQ(recording->appliedTo, host.builder);

    // The first run replaced the template with a built report. Without putting it back, the final
    // comparison with original could not show that the failed run wrote nothing.
    setBytes(stream, original);
    host.builder->SetStyle(new FailingStyle(host.host.get()));
    const auto [message, cause] = failureOf([&] { host.builder->Execute(); });
    EXPECT_EQ(message, QString::fromUtf8("Erreur lors de l'initialisation des variables !"));
    EXPECT_EQ(cause, QStringLiteral("style"));
    EXPECT_EQ(stream.Bytes(), original);
}

TEST_F(ExecuteTest, WidthWarning)
{
    // The two texts differ in their line break alone: the exception message holds \r, while the
    // warning shown to the user holds \n.
    const QString raised = QString::fromUtf8("La largeur totale des colonnes dépasse \rla largeur de description.");
    const QString shown = QString::fromUtf8("La largeur totale des colonnes dépasse \nla largeur de description.");
    host.builder->SetDesignWidth(2.0L); // 76 pixels for 105

    ui.answerOk = false;
    // A try block is used instead of EXPECT_THROW because the message is checked too. The
    // exception must arrive as ERTCOLUMNWITHOVER itself, not wrapped in a step error.
    try {
        host.builder->Execute();
        ADD_FAILURE() << "Cancel builds nothing";
    } catch (const ERTCOLUMNWITHOVER &e) {
        EXPECT_EQ(e.Message(), raised);
    }
    EXPECT_EQ(ui.warnings, QStringList({shown}));
    EXPECT_EQ(stream.Bytes(), original);

    // The warnings list is not cleared between runs, so the counts below are cumulative: one after
    // Cancel, two after OK, and still two after the last two runs.
    ui.answerOk = true;
    host.builder->Execute();
    EXPECT_EQ(ui.warnings.size(), 2);
    EXPECT_NE(stream.Bytes(), original) << "OK builds the overflowing table";

    setBytes(stream, original);
    // The answer is set back to Cancel on purpose: if a box were still asked for, the run would be
    // refused with an exception and the test would fail.
    ui.answerOk = false;
    host.builder->SetNoUserMessageOnColumWidthOver(true);
    host.builder->Execute();
    EXPECT_EQ(ui.warnings.size(), 2) << "no box at all";
    EXPECT_NE(stream.Bytes(), original);

    setBytes(stream, original);
    // The suppression is switched off again, so the absence of a box in this run can come only
    // from the wider design width.
    host.builder->SetNoUserMessageOnColumWidthOver(false);
    host.builder->SetDesignWidth(20.0L);
    host.builder->Execute();
    EXPECT_EQ(ui.warnings.size(), 2) << "a table that fits asks nothing";
}

TEST_F(ExecuteTest, TheResultReplacesTheWholeStreamAndKeepsTheTemplatesReport)
{
    // A template followed by bytes the reader never reaches.
    setBytes(stream, original + QByteArray(5000, 'x'));
    host.builder->Execute();
    // The padding is 5000 bytes long, so overwriting just the front of the stream could leave a
    // long run of x behind. A run of 100 is enough to detect it.
    EXPECT_FALSE(stream.Bytes().contains(QByteArray(100, 'x')));
    // The form must stay in scope for the rest of the test, because report is a plain pointer to
    // an object that belongs to it.
    const auto form = readForm(stream.Bytes());
    TRGReport *report = rgFindReport(form.get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Title(), QStringLiteral("Liste"));
    ASSERT_NE(report->HighPage(), nullptr);
    EXPECT_EQ(report->HighPage()->Name(), QStringLiteral("HautDePage"));
    ASSERT_NE(report->InterfaceDesigning(), nullptr);
    // The designing interface is handed back to its file.
    EXPECT_EQ(report->InterfaceDesigning()->IterateFieldKind(), rgikFile);
    EXPECT_EQ(report->InterfaceDesigning()->IterationKind(), rgikFile);
    EXPECT_EQ(report->InterfaceDesigning()->SortFieldKind(), rgikFile);
    EXPECT_EQ(report->InterfaceDesigning()->UniqueFieldKind(), rgikFile);
    EXPECT_NE(report->InterfaceGenerating(), nullptr);
}

TEST_F(ExecuteTest, WhileBuildingTheDesigningInterfaceAsksTheBuilder)
{
    // A failed ASSERT inside the callback returns from the callback alone, not from the test. The
    // flag is set on its last line, so the check after Execute also catches an event that was not
    // fired or that stopped early.
    bool seen = false;
    host.builder->AfterExecute = [&](TObject *sender, TComponent *form) {
        EXPECT_EQ(sender, host.builder);
        TRGInterfaceDesigning *designing = rgFindReport(form)->InterfaceDesigning();
        ASSERT_NE(designing, nullptr);
        // AfterExecute runs while the kind is still rgikEvent. In the finished stream it is
        // rgikFile, as TheResultReplacesTheWholeStreamAndKeepsTheTemplatesReport checks.
        EXPECT_EQ(designing->IterateFieldKind(), rgikEvent);
        ASSERT_TRUE(designing->OnFindField && designing->OnFindIteration);
        TRGInterfaceIteration iteration;
        // No iteration name was set on the builder, so this is the name it uses by default.
        iteration.ApplicationName = QStringLiteral("Iteration1");
        bool result = false;
        designing->OnFindIteration(result, iteration);
        EXPECT_TRUE(result);
        TRGInterfaceField field;
        // The column was added as "QTE"; asking for "qte" shows that the lookup ignores case.
        field.Name = QStringLiteral("qte");
        // Reset because the iteration lookup left it true, which would hide a field lookup that
        // does not answer.
        result = false;
        designing->OnFindField(result, iteration, field);
        EXPECT_TRUE(result);
        EXPECT_EQ(field.DataType, rgdtNumeric);
        seen = true;
    };
    host.builder->Execute();
    EXPECT_TRUE(seen);
}

TEST_F(ExecuteTest, AnEmptyTemplateGetsAReportTitledFromReportTitleOrTheDefault)
{
    for (const char *title : {"Ventes", ""}) {
        // Emptied on each pass, since the previous one left a built report there. An empty stream
        // counts as "no template" and is accepted, unlike the damaged streams further down.
        stream.Clear();
        host.builder->SetReportTitle(QString::fromLatin1(title));
        host.builder->Execute();
        const auto form = readForm(stream.Bytes());
        TRGReport *report = rgFindReport(form.get());
        ASSERT_NE(report, nullptr);
        // An empty title is detected by its first character being the terminator; the builder then
        // has to use its default text.
        EXPECT_EQ(report->Title(), *title ? QString::fromLatin1(title) : QString::fromUtf8("Description par défaut."));
        // Finding the interface by name through the form shows that it was read back as one of the
        // form's own components.
        EXPECT_EQ(report->InterfaceDesigning(), form->FindComponent(report->InterfaceDesigning()->Name()));
    }
}

TEST_F(ExecuteTest, MissingStructuresAreAddedWhenAskedFor)
{
    // The template holds a page head and a body, so the document head, page foot and document foot
    // have to be created, while the request for a page head must reuse the existing one.
    host.builder->SetHighDocument(true);
    host.builder->SetHighPage(true);
    host.builder->SetLowPage(true);
    host.builder->SetLowDocument(true);
    host.builder->Execute();
    const auto form = readForm(stream.Bytes());
    TRGReport *report = rgFindReport(form.get());
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->HighDocument() && report->HighPage() && report->LowPage() && report->LowDocument());
    EXPECT_EQ(report->HighPage()->Name(), QStringLiteral("HautDePage")) << "the template's is kept";
    EXPECT_EQ(report->HighDocument()->Top(), 0);
    EXPECT_EQ(report->LowPage()->LowMode(), rglmMobile);
    EXPECT_EQ(report->LowDocument()->LowMode(), rglmMobile);
    // The bands follow each other in their order.
    for (int i = TRGReport::HighDocumentIndex; i < TRGReport::LowDocumentIndex; ++i)
        EXPECT_EQ(report->GetStructure(i)->Top() + report->GetStructure(i)->Height(),
                  report->GetStructure(i + 1)->Top())
            << i;
}

TEST_F(ExecuteTest, DamagedTemplatesFailInTheReadingStep)
{
    const QString reading = QString::fromUtf8("Erreur lors de la lecture du fichier ou du flux !");
    // The cases break at different points: cut halfway, cut shorter than the four-byte TPF0
    // signature, a good signature followed by unusable data, and plain text with no signature.
    const QByteArray damaged[] = {
        original.left(original.size() / 2),
        original.left(3),
        QByteArray("TPF0") + QByteArray(40, '\xff'),
        QByteArray("pas un flux de composants"),
    };
    for (const QByteArray &bytes : damaged) {
        setBytes(stream, bytes);
        // Just the outer message is compared, since the cause depends on where reading broke off.
        // The hex dump identifies the failing case.
        EXPECT_EQ(failureOf([&] { host.builder->Execute(); }).first, reading) << bytes.toHex().toStdString();
        EXPECT_EQ(stream.Bytes(), bytes);
    }
}

// Same columns and template bytes as the base fixture, but the builder works on a file in a
// temporary folder that is removed with the fixture.
struct ReportFileTest : ExecuteTest
{
    // The base constructor has already set a stream; it is taken away so that the builder uses
    // ReportFile.
    ReportFileTest() { host.builder->SetStream(nullptr); }

    QByteArray fileBytes() const
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty result as an empty file, so callers
        // compare with known content or read a form from it.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    // Built from dir, which must therefore stay declared above it. This makes a name only; the
    // file does not exist until a test or the builder writes it.
    QString path = dir.filePath(QStringLiteral("etat.rgf"));
};

TEST_F(ReportFileTest, AMissingFileIsBuiltFromAnEmptyForm)
{
    host.builder->SetReportFile(path);
    host.builder->Execute();
    const auto form = readForm(fileBytes());
    ASSERT_NE(rgFindReport(form.get()), nullptr);
    EXPECT_EQ(rgFindReport(form.get())->HighPage(), nullptr) << "no template was read";
}

TEST_F(ReportFileTest, AReadOnlyFileIsReadAndRewritten)
{
    {
        // The inner block closes the file, which flushes it, before the builder opens the same
        // path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    // Write permission is removed after the content is in place. The builder has to lift it to
    // save its result, and the last check expects the file to stay writable.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    host.builder->SetReportFile(path);
    host.builder->Execute();
    const QByteArray written = fileBytes();
    EXPECT_NE(written, original);
    const auto form = readForm(written);
    ASSERT_NE(rgFindReport(form.get()), nullptr);
    EXPECT_EQ(rgFindReport(form.get())->Title(), QStringLiteral("Liste")) << "built on the file's template";
    EXPECT_TRUE(QFileInfo(path).isWritable());
}

TEST_F(ReportFileTest, AFailureLeavesTheFileAsItWas)
{
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    host.builder->SetReportFile(path);
    host.builder->OnStepExecute = [](TObject *, const QString &, int step, int, bool &) {
        // Step 6 is late in the run, so much of the report has been built by then and the file
        // must still hold the template.
        if (step == 6)
            throw EConvertError(QStringLiteral("pied"));
    };
    EXPECT_THROW(host.builder->Execute(), ERTBuilderTableError);
    EXPECT_EQ(fileBytes(), original);
}

TEST_F(ReportFileTest, AFolderFailsInTheReadingStep)
{
    // The path exists but is a folder, so it is not treated like a missing file, which would be
    // built from an empty form.
    host.builder->SetReportFile(dir.path());
    EXPECT_EQ(failureOf([&] { host.builder->Execute(); }).first,
              QString::fromUtf8("Erreur lors de la lecture du fichier ou du flux !"));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// The builder over mutated templates: a built report or the reading
// step's refusal, never a crash or a leak.
TEST_F(ExecuteTest, MutatedTemplatesGiveAReportOrAClearError)
{
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("table-template");
    // Seeds: the template, and a report already holding a table with a
    // group, grey lines and a document foot.
    TMemoryStream built;
    setBytes(built, original);
    host.builder->SetStream(&built);
    host.builder->SetHighDocument(true);
    host.builder->SetGrayedLines(true);
    host.builder->SetLowDocCaption(QStringLiteral("Fin"));
    // These settings stay on the builder after the seed is made, so the mutated cases run with the
    // group, grey lines and document foot as well.
    host.addGroup(rtgtHighGroup, host.builder->TableColumn(0), QStringLiteral("Code"))->SetNewPage(true);
    host.builder->Execute();
    target.seeds = {original, built.Bytes()};
    target.tokens = {QByteArray(1, '\0'), "\x01", "\x06\x05Corps", "\x0ATRGStructure", "\x0ATRGReport",
                     "\x04\xFF\xFF\xFF\x7F", "\x07\x05Ghost", "Body", "TForm"};
    target.read = [this](const QByteArray &bytes) {
        TMemoryStream input;
        setBytes(input, bytes);
        // The stream is set again for each case because input lives for this one call, and the
        // builder keeps a pointer to it.
        host.builder->SetStream(&input);
        try {
            host.builder->Execute();
        } catch (const ERTBuilderTableError &) {
        }
    };
    target.defaultCases = 2000;
    testsupport::runFuzzTarget(target);
}

} // namespace

namespace {

// Every option on, flat and stacked, built twice over the same report (the
// second table below the first): each result reads back, which resolves
// every reference it holds, and names the built iteration's fields.
TEST_F(ExecuteTest, EveryOptionBuildsAReportThatReadsBack)
{
    for (const bool stacked : {false, true}) {
        // A fresh host per pass keeps columns and groups from piling up. The fixture's own host is
        // not used here, only its template bytes.
        BuilderHost h;
        TRTBuilderTable &b = *h.builder;
        TRTBuilderTableData *code = h.addColumn(QStringLiteral("Code"), 10);
        code->SetRightLine(true);
        code->SetUnderTitle(QStringLiteral("Ref"));
        TRTBuilderTableData *amount = h.addColumn(QStringLiteral("Montant"), 8);
        amount->SetDataType(rtdtNumeric);
        amount->SetDisplayFormat(QStringLiteral("#,##0.00"));
        // The one setting that differs between the two passes: it places the amount under the
        // field before it instead of beside it.
        amount->SetFieldUnderField(stacked);
        amount->SetUnderTitle(QStringLiteral("Montant"));
        TRTBuilderTableData *date = h.addColumn(QStringLiteral("Jour"), 8);
        date->SetDataType(rtdtDateTime);
        date->SetPreviousTitle(true);
        TRTBuilderTableData *active = h.addColumn(QStringLiteral("Actif"), 3);
        active->SetCheckBox(true);
        active->SetFieldAlignment(rtfaCenter);
        h.addGroup(rtgtHighGroup, code, QStringLiteral("Code : "))->SetNewPage(true);
        TRTBuilderGroup *byDay = h.addGroup(rtgtHighGroup, date, QStringLiteral("Jour"));
        byDay->SetNewPage(true);
        byDay->SetGroupColor(clSilver);
        // This foot group uses the same column as the first head group, so code has both a head
        // and a foot, while the date has a head alone.
        h.addGroup(rtgtLowGroup, code, QStringLiteral("Total code"))->SetLowLine(true);
        b.SetLinkedGroup(true);
        b.SetGrayedLines(true);
        b.SetUserColor(true);
        b.SetHighPageTakeBackSortField(true);
        b.SetTitleWordWrap(true);
        b.SetUnderTitleWordWrap(true);
        b.SetLineBetweenRecords(true);
        b.SetTableTitle(QStringLiteral("Ventes"));
        b.SetTableDescription(QStringLiteral("Par code et par jour"));
        b.SetLowDocCaption(QStringLiteral("Fin"));
        b.SetLowTableColor(clSilver);
        b.SetLowTableHighLine(true);
        b.SetLowTableLowLine(true);
        b.SetHighDocument(true);
        b.SetLowPage(true);
        b.SetLowDocument(true);
        b.SetAlignment(rtaCenter);
        b.SetIterationName(QStringLiteral("Ventes"));

        TMemoryStream output;
        setBytes(output, original);
        b.SetStream(&output);
        b.Execute();
        // A copy is needed because the second run reads this result as its template and then
        // replaces it in the same stream.
        const QByteArray first = output.Bytes();
        ASSERT_NO_THROW(readForm(first)) << stacked;
        b.Execute();
        // Declared outside the assertion, because the macro puts its statement in a block of its
        // own and the form is needed afterwards.
        std::unique_ptr<THeadlessForm> form;
        ASSERT_NO_THROW(form = readForm(output.Bytes())) << stacked;
        TRGReport *report = rgFindReport(form.get());
        ASSERT_NE(report, nullptr);
        ASSERT_NE(report->Body(), nullptr);
        // The template's body is 160 high, so the limit is 320. A second run that replaced the
        // first table instead of adding below it would be expected to fall short of this or of the
        // size check that follows.
        EXPECT_GT(report->Body()->Height(), 2 * 160) << "two tables below each other";
        EXPECT_GT(output.Size(), first.size());
    }
}

} // namespace

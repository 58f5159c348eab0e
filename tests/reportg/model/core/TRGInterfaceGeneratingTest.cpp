/*
 * Puts the print engine's questions to a generating interface and checks the answers when they
 * come from handlers, from a replayed log or from nowhere, and what is logged or traced on the
 * way. IgForm builds the report, igAnswerAsHost plugs in an application made of lambdas, and
 * igGenerate asks a whole generation and returns it as text, so that two runs compare as lists.
 * The printer's switches choose the log mode when BeginEventLog is called, so a test that needs a
 * switch installs its fake printer first. A log is turned off before its file is read.
 */
#include "reportg/model/eventlog/RGEventLogText.h"
#include "reportg/model/text/RGNumberFormat.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/base/TRGGraphicStyleList.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "platform/rtl/CodePage.h"
#include "reportg/model/support/FakeRGPrinter.h"
#include "reportg/model/support/EventLogHarness.h"
#include "reportg/model/support/GenerationPrint.h"
#include "support/RaisedMessage.h"
#include "reportg/model/support/ReportFieldsFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// A form with an iteration "Lignes" carrying a text, an amount and a date,
// a unique title, a detail amount and a list-box field.
struct IgForm : ReportFieldsForm
{
    // The order matters: the iteration must exist before the fields it carries, the interface
    // before the report refers to it, and the report must be linked before the print is built on
    // it.
    IgForm()
    {
        iteration = addIteration("ILignes", "Lignes");
        libelle = addField<TRGIterateField>("Libelle", "Libelle", rgdtAlphanumeric, iteration);
        montant = addField<TRGIterateField>("Montant", "Montant", rgdtNumeric, iteration);
        echeance = addField<TRGIterateField>("Echeance", "Echeance", rgdtDateTime, iteration);
        titre = addField<TRGUniqueField>("Titre", "Titre", rgdtAlphanumeric);
        detail = addField<TRGDetailField>("Compte", "Compte", rgdtCurrency);
        mode = addField<TRGUniqueField>("Mode", "Mode", rgdtListBox);
        interface = new TRGInterfaceGenerating(form.get());
        interface->SetName("RGInterfaceGenerating1");
        report->SetInterfaceGenerating(interface);
        print = std::make_unique<GenerationPrint>(report);
        // Fills the description of the iteration that tests hand to each question about "Lignes".
        iteration->GetInterfaceIteration(lines);
    }

    // These raw pointers belong to the form and are set only in the constructor. The print is this
    // struct's own and, as a member of the derived struct, goes before the base's form and report.
    TRGIteration *iteration;
    TRGIterateField *libelle, *montant, *echeance;
    TRGUniqueField *titre, *mode;
    TRGDetailField *detail;
    TRGInterfaceGenerating *interface;
    std::unique_ptr<GenerationPrint> print;
    TRGInterfaceIteration lines;
};

// These texts hold a line break, a field separator, the log's own escape characters and a lone
// line feed, which could each upset a log made of lines and separated fields.
const QString kIgTexts[] = {"Ligne\r\nsuite", "a|b", "x#&y", "seul\nLF"};

// The application: three occurrences, two detail lines, two array rows.
void igAnswerAsHost(IgForm &g)
{
    // Numbers start at 1, so the answers are true for 1, 2 and 3, and the false for 4 ends the
    // loop. Only the second occurrence changes its currency.
    g.interface->OnNeedIteration = [](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                      std::uint32_t n, bool &result, TRGIGAIterationParams &params) {
        result = n <= 3;
        if (n == 2)
            params.OccurrenceCurrency = rgrcEuro;
    };
    g.interface->OnNeedFieldData = [](TRGInterfaceGenerating *, IRGPrint *print, const TRGInterfaceIteration &,
                                      const TRGInterfaceField &field, TRGData &data, QString &format,
                                      TRGIGAFieldParams &params) {
        // The counter is static, so it goes on across forms and tests. Amounts, dates and the
        // choice of "Libelle" texts depend on what ran before, and tests must compare runs or read
        // the value back from the field instead of expecting constants.
        static int calls = 0;
        ++calls;
        if (field.Name == "Titre")
            data = TRGData::alphanumeric(kIgTexts[0]);
        else if (field.Name == "Libelle")
            data = TRGData::alphanumeric(kIgTexts[calls % 4]);
        else if (field.Name == "Montant") {
            // The fourth call, for example, gives 4 x 1.25 = 5. The amount also brings its own
            // format and number of decimals.
            data = TRGData::numeric(calls * 1.25L);
            format = "# ##0,00";
            params.DecimalNumber = 2;
        } else if (field.Name == "Echeance")
            data = TRGData::dateTime(45000.5 + calls);
        else if (field.Name == "Compte") {
            data = TRGData::currency(100 * static_cast<GenerationPrint *>(print)->detailLine);
            params.CurrencyGeneration = rgfcEuro;
            params.EditAllowed = true;
        } else if (field.Name == "Mode")
            data = TRGData::listBox(QString("C|1"), QString("Comptant\r\n#&"));
    };
    g.interface->OnNeedDetail = [](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, QString &wording,
                                   bool &result) {
        // On a false answer the wording is left as it came in. Both wordings contain something the
        // log must escape.
        result = n <= 2;
        if (result)
            wording = n == 1 ? "Frais | port" : "Remise\r\nclient";
    };
    g.interface->OnNeedArray = [](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
        result = n <= 2;
    };
}

// Gives a value as text on a single line, whatever its type. Code and wording may be absent, which
// shows as "-" and so differs from an empty text.
QString igShown(const TRGData &data)
{
    switch (data.DataType) {
    case rgdtAlphanumeric:
        return rgEventLogEscape(data.text());
    case rgdtNumeric:
    case rgdtCurrency:
        return rgFloatToStrPoint(data.Extended);
    case rgdtDateTime:
        return rgFloatToStrPoint(data.DateTime);
    case rgdtListBox:
        return rgEventLogEscape(data.Code.value_or("-") + "/" + data.Wording.value_or("-"));
    default:
        return QString();
    }
}

// Puts all a question may change on a field into one string, so a replay that restores the value
// but loses the format, currency, decimals or edit flag still fails the comparison.
QString igFieldState(TRGApplicationField *field, bool changed)
{
    // Naming TRGCustomField in the call takes that class's own version of GetDisplayFormat, past
    // any override. The flags are written as 0 or 1.
    return QStringLiteral("%1=%2 [%3] cur %4 dec %5 changed %6 format from host %7 edit %8")
        .arg(field->Name(), igShown(field->Value()), field->TRGCustomField::GetDisplayFormat())
        .arg(int(field->CurrencyGeneration()))
        .arg(field->DecimalNumber())
        .arg(changed)
        .arg(field->DisplayFormatFromHost())
        .arg(field->EditAllowed());
}

// What a generation asks, in the engine's order, and what it was answered.
QStringList igGenerate(IgForm &g)
{
    QStringList out;
    // An empty description goes with fields that belong to no iteration.
    TRGInterfaceIteration none;
    out << igFieldState(g.titre, g.interface->NeedFieldData(g.print.get(), none, g.titre));
    out << igFieldState(g.mode, g.interface->NeedFieldData(g.print.get(), none, g.mode));
    // The loop has no bound of its own and ends at the first false answer, which is noted too.
    // With the host above that makes four occurrence lines, three of them true.
    for (std::uint32_t n = 1;; ++n) {
        const bool more = g.interface->NeedIteration(g.print.get(), g.lines, g.iteration, n);
        out << QStringLiteral("occurrence %1 %2 currency %3").arg(n).arg(more).arg(int(g.iteration->GetOccurrenceCurrency()));
        if (!more)
            break;
        // The order of the fields counts: a replay hands out the logged answers one after another,
        // so it must be asked in the same order as the recording.
        for (TRGIterateField *field : {g.libelle, g.montant, g.echeance})
            out << igFieldState(field, g.interface->NeedFieldData(g.print.get(), g.lines, field));
    }
    // NeedDetail takes no number; it reads the line from the print, which is why the loop counts
    // in that object.
    for (g.print->detailLine = 1;; ++g.print->detailLine) {
        const bool more = g.interface->NeedDetail(g.print.get());
        out << QStringLiteral("detail %1 %2 %3").arg(g.print->detailLine).arg(more).arg(rgEventLogEscape(g.print->wording));
        if (!more)
            break;
        out << igFieldState(g.detail, g.interface->NeedFieldData(g.print.get(), none, g.detail));
    }
    for (std::uint32_t row = 1;; ++row) {
        const bool more = g.interface->NeedArray(g.print.get(), row);
        out << QStringLiteral("row %1 %2").arg(row).arg(more);
        if (!more)
            break;
    }
    return out;
}

QStringList igFileLines(const QString &path)
{
    // The log is in code page 1252, which matters for the euro sign and for accents.
    QString text = CodePage::cp1252().decode(testsupport::readAll(path));
    // The last line ends with a break too, and without this cut the split would add an empty line.
    // Splitting on CR LF only keeps a lone line feed inside its line.
    if (text.endsWith("\r\n"))
        text.chop(2);
    return text.split("\r\n");
}

// For the key "R:WriteEventLog" this gives "/R:WriteEventLog=" followed by the folder, in the list
// form the fake printer takes.
QStringList igSwitch(const char *key, const QString &folder)
{
    return {QStringLiteral("/%1=%2").arg(QLatin1String(key), folder)};
}

} // namespace

TEST(TRGInterfaceGenerating, ARecordedGenerationReplaysWithoutTheApplication)
{
    QTemporaryDir dir;
    QStringList recorded;
    {
        // This block ends the recording printer and form before the replay starts, so nothing is
        // carried over except the files and the list of answers.
        FakeRGPrinterScope printer(igSwitch("R:WriteEventLog", dir.path()));
        IgForm g;
        igAnswerAsHost(g);
        g.interface->BeginEventLog();
        EXPECT_EQ(g.interface->EventLogMode(), rgelmRecord);
        EXPECT_EQ(g.interface->EventLogFileName(), dir.filePath("RGEvent001.log"));
        recorded = igGenerate(g);
        // Turning the log off also forgets its file name, so the next BeginEventLog looks for a
        // new number.
        g.interface->SetEventLogMode(rgelmOff);
        EXPECT_EQ(g.interface->EventLogFileName(), QString());

        // A second generation takes the next number, for the form too.
        g.interface->BeginEventLog();
        g.interface->SetEventLogMode(rgelmOff);
    }
    for (const char *name : {"RGEvent001.log", "RGEvent001.ifm", "RGEvent002.log", "RGEvent002.ifm"})
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name;
    // The mask keeps only the read rights of group and others, and none may be left.
    EXPECT_EQ(QFile(dir.filePath("RGEvent001.log")).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
    // The snapshot is the form as a component stream.
    EXPECT_TRUE(testsupport::readAll(dir.filePath("RGEvent001.ifm")).startsWith("TPF0"));
    // The snapshot is read back into a component to show that it holds the form's fields.
    std::unique_ptr<TComponent> snapshot = read(testsupport::readAll(dir.filePath("RGEvent001.ifm")));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_NE(snapshot->FindComponent("Libelle"), nullptr);

    // One line per answer; no text breaks its line or shifts a field.
    const QStringList log = igFileLines(dir.filePath("RGEvent001.log"));
    // The 23 lines are two unique fields, four occurrences, three fields for each of three
    // occurrences, three details, two detail amounts and three array rows. The false answers that
    // end a loop have a line as well.
    EXPECT_EQ(log.size(), 2 + 4 + 3 * 3 + 3 + 2 + 3);
    // In a text the separator is written "#!", a line break "#&" and "#" itself "##". The code
    // "C|1" becomes "C#!1", and the wording, a line break followed by "#&", becomes
    // "Comptant#&##&".
    EXPECT_EQ(log.at(1), "C#!1|Comptant#&##&||0|0");
    EXPECT_EQ(log.at(2), "1|2");
    // The last question was array row 3, answered false.
    EXPECT_EQ(log.at(log.size() - 1), "A|F");

    // A recording is numbered, while a replay looks for the fixed name RGEvent.log, so the file
    // has to be renamed.
    ASSERT_TRUE(QFile::rename(dir.filePath("RGEvent001.log"), dir.filePath("RGEvent.log")));
    FakeRGPrinterScope printer(igSwitch("R:ReadEventLog", dir.path()));
    // No handlers are plugged into this form, so the answers can come only from the log.
    IgForm g;
    g.interface->BeginEventLog();
    ASSERT_EQ(g.interface->EventLogMode(), rgelmReplay);
    EXPECT_EQ(igGenerate(g), recorded);
    EXPECT_TRUE(recorded.contains("Titre=Ligne#&suite [] cur 0 dec 0 changed 1 format from host 0 edit 0"));
    EXPECT_TRUE(recorded.contains("detail 2 1 Remise#&client"));
}

TEST(TRGInterfaceGenerating, TheHarnessReplaysARecordedGeneration)
{
    EventLogHarness harness;
    QStringList recorded, replayed;
    {
        IgForm g;
        igAnswerAsHost(g);
        // The callback runs the generation while the harness has the log open. The form that
        // recorded is gone before the replay, and the second one has no handlers.
        harness.record(g.interface, [&] { recorded = igGenerate(g); });
    }
    IgForm g;
    ASSERT_TRUE(harness.replay(g.interface, [&] { replayed = igGenerate(g); }));
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(g.interface->EventLogMode(), rgelmOff);
}

TEST(TRGInterfaceGenerating, AReplayLogEndingEarlyAnswersFalseAndKeepsValues)
{
    QTemporaryDir dir;
    // The log holds two answers only: a true for one occurrence, and the text "Premier" with the
    // format "f" for one field.
    testsupport::writeAll(dir.filePath("RGEvent.log"), "1|0\r\nPremier|f|0|0\r\n");
    FakeRGPrinterScope printer(igSwitch("R:ReadEventLog", dir.path()));
    IgForm g;
    // FAIL returns from the function it stands in, which works here because the handler returns
    // nothing.
    g.interface->OnNeedDisplayFormatStyle = [](TRGDataType, int, bool &, QString &, QString &) {
        FAIL() << "the application is not asked in replay";
    };
    g.interface->OnNeedGraphicStyle = [](bool &, TRGGraphicStyle *) { FAIL() << "not asked in replay"; };
    g.interface->BeginEventLog();
    ASSERT_EQ(g.interface->EventLogMode(), rgelmReplay);
    EXPECT_TRUE(g.interface->NeedIteration(g.print.get(), g.lines, g.iteration, 1));
    // This uses up the second and last line. The questions after it find no answer left.
    EXPECT_TRUE(g.interface->NeedFieldData(g.print.get(), g.lines, g.libelle));
    EXPECT_EQ(g.libelle->Value().text(), "Premier");
    // A question past the end answers false and leaves the field as the previous answer set it,
    // rather than emptying it.
    EXPECT_FALSE(g.interface->NeedFieldData(g.print.get(), g.lines, g.libelle));
    EXPECT_EQ(g.libelle->Value().text(), "Premier");
    EXPECT_FALSE(g.interface->NeedIteration(g.print.get(), g.lines, g.iteration, 2));
    g.print->detailLine = 1;
    EXPECT_FALSE(g.interface->NeedDetail(g.print.get()));
    EXPECT_FALSE(g.interface->NeedArray(g.print.get(), 1));
    QString style, label;
    EXPECT_FALSE(g.interface->NeedDisplayFormatStyle(rgdtNumeric, 1, style, label));
    TRGGraphicStyle graphic(nullptr);
    // There is no list of styles either, and the question still comes back with false.
    EXPECT_FALSE(g.interface->NeedGraphicStyle(nullptr, "Rouge", &graphic));
}

TEST(TRGInterfaceGenerating, WithoutAReplayLogTheReplaySwitchLeavesTheLogOff)
{
    QTemporaryDir dir;
    // The folder is empty, so the switch names a place without a log to read, and the mode stays
    // off instead of failing.
    FakeRGPrinterScope printer(igSwitch("R:ReadEventLog", dir.path()));
    IgForm g;
    g.interface->BeginEventLog();
    EXPECT_EQ(g.interface->EventLogMode(), rgelmOff);
    // Starting the log has put no handler of its own in the event.
    EXPECT_FALSE(g.interface->OnNeedArray);
}

TEST(TRGInterfaceGenerating, TheFieldKeepsTheAnswerAndSaysWhetherItChanged)
{
    FakeRGPrinterScope printer;
    IgForm g;
    // The control ties the field to a display format: its style index 2, together with the field's
    // type, is the key of the entry set in the print below.
    auto *control = g.add<TRGField>("Champ1");
    control->SetCustomField(g.montant);
    control->SetDisplayFormatStyleIndex(2);
    g.print->styles[qMakePair(int(rgdtNumeric), 2)] = "0,000";
    QString proposed;
    long double next = 5;
    QString answeredFormat = "0,000";
    g.interface->OnNeedFieldData = [&](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                       const TRGInterfaceField &field, TRGData &data, QString &format,
                                       TRGIGAFieldParams &params) {
        EXPECT_EQ(field.Name, "Montant");
        EXPECT_FALSE(field.Edit);
        // The format arrives filled with what the engine proposes, and must be noted before the
        // handler writes its own answer over it.
        proposed = format;
        data = TRGData::numeric(next);
        format = answeredFormat;
        params.DecimalNumber = 3;
    };
    // The first value counts as a change. The format answered is the one proposed, so it is not
    // marked as coming from the application.
    EXPECT_TRUE(g.interface->NeedFieldData(g.print.get(), g.lines, g.montant));
    EXPECT_EQ(proposed, "0,000");
    EXPECT_FALSE(g.montant->DisplayFormatFromHost());
    EXPECT_EQ(g.montant->DecimalNumber(), 3);
    // The same value again: unchanged.
    EXPECT_FALSE(g.interface->NeedFieldData(g.print.get(), g.lines, g.montant));
    next = 7;
    answeredFormat = "# ##0";
    // The value goes from 5 to 7, and "# ##0" differs from the proposed "0,000", so both the
    // change and the flag are set.
    EXPECT_TRUE(g.interface->NeedFieldData(g.print.get(), g.lines, g.montant));
    EXPECT_TRUE(g.montant->DisplayFormatFromHost());
    answeredFormat = "0,000";
    // Only the value decides whether the field changed: the format has just gone from "# ##0" to
    // "0,000", yet the answer is false.
    EXPECT_FALSE(g.interface->NeedFieldData(g.print.get(), g.lines, g.montant));
    EXPECT_TRUE(g.montant->DisplayFormatFromHost()) << "the flag is kept once set";

    // The history shifted once per answer.
    EXPECT_EQ(g.montant->Value().Extended, 7);
    // The four answers were 5, 5, 7, 7, so current, previous and older are 7, 7 and 5. Their
    // formats were "0,000", "0,000", "# ##0" and "0,000", which leaves "# ##0" as previous and
    // "0,000" as older. An unchanged value shifts the history too.
    EXPECT_EQ(g.montant->PreviousValue().Extended, 7);
    EXPECT_EQ(g.montant->OlderValue().Extended, 5);
    EXPECT_EQ(g.montant->PreviousDisplayFormat(), "# ##0");
    EXPECT_EQ(g.montant->OlderDisplayFormat(), "0,000");

    // Without a style the control's own format is proposed.
    g.print->styles.clear();
    control->SetDisplayFormat("0.0");
    g.interface->NeedFieldData(g.print.get(), g.lines, g.montant);
    EXPECT_EQ(proposed, "0.0");
}

TEST(TRGInterfaceGenerating, DetailValuesBeyondTheFoldedLineAddUp)
{
    FakeRGPrinterScope printer;
    IgForm g;
    g.interface->OnNeedFieldData = [&](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                       const TRGInterfaceField &, TRGData &data, QString &, TRGIGAFieldParams &) {
        data = TRGData::currency(10 * g.print->detailLine);
    };
    g.print->sumFromLine = 2;
    TRGInterfaceIteration none;
    for (std::uint32_t line : {1u, 2u, 3u, 4u}) {
        g.print->detailLine = line;
        g.interface->NeedFieldData(g.print.get(), none, g.detail);
    }
    EXPECT_EQ(g.detail->Value().Extended, 20 + 30 + 40);
}

TEST(TRGInterfaceGenerating, QuestionsWithoutHandlerAnswerFalse)
{
    FakeRGPrinterScope printer;
    IgForm g;
    TRGIGAFieldParams params;
    TRGData data;
    EXPECT_FALSE(g.interface->NeedIteration(g.print.get(), g.lines, g.iteration, 1));
    EXPECT_FALSE(g.interface->NeedFieldData(g.print.get(), g.lines, g.libelle));
    EXPECT_FALSE(g.interface->NeedFieldDataOf(g.print.get(), g.lines, params, data, TRGInterfaceField()));
    EXPECT_FALSE(g.interface->NeedArray(g.print.get(), 1));
    // A wording left from an earlier line must be cleared even when nobody answers, or it would be
    // printed again.
    g.print->wording = "ancien";
    EXPECT_FALSE(g.interface->NeedDetail(g.print.get()));
    EXPECT_EQ(g.print->wording, "");
}

TEST(TRGInterfaceGenerating, OutOfRangeNumbersAnswerFalseWithoutAsking)
{
    FakeRGPrinterScope printer;
    IgForm g;
    int asked = 0;
    g.interface->OnNeedBackGround = [&](TRGInterfaceGenerating *, int, TRGIGABackGroundImage &) { ++asked; };
    QString name = "garde";
    // The numbers asked for elsewhere are 1 and 2. Those on either side are turned down before the
    // handler is reached, as the count shows.
    EXPECT_FALSE(g.interface->NeedBackGround(3, name));
    EXPECT_FALSE(g.interface->NeedBackGround(0, name));
    EXPECT_EQ(asked, 0);

    g.iteration->BeginLoading();
    g.iteration->SetSortFieldName(1, "Libelle");
    g.iteration->SetSortFieldKind(1, rgsfkDescending);
    g.iteration->Loaded();
    TRGSortFieldKind kind = rgsfkAscending;
    // 0 and 4 fall outside the numbers of sort fields, while 2 is a valid number for which no
    // field was set. All three answer false.
    for (int index : {0, 4, 2}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(g.interface->GetIterationSortField(g.lines, index, kind, name));
    }
    // The kind was set to ascending before, so the descending found here must have been written by
    // the call.
    ASSERT_TRUE(g.interface->GetIterationSortField(g.lines, 1, kind, name));
    EXPECT_EQ(name, "Libelle");
    EXPECT_EQ(kind, rgsfkDescending);
    TRGInterfaceIteration unknown;
    // The id matches no iteration of the report, so even a number that was valid above answers
    // false.
    unknown.IterationId = "IAutre";
    EXPECT_FALSE(g.interface->GetIterationSortField(unknown, 1, kind, name));
}

TEST(TRGInterfaceGenerating, BackgroundImagesAreAskedOnceAndOnlyExistingFilesCount)
{
    QTemporaryDir dir;
    testsupport::writeAll(dir.filePath("fond1.png"), "x");
    FakeRGPrinterScope printer;
    IgForm g;
    QStringList asked;
    g.interface->OnNeedBackGround = [&](TRGInterfaceGenerating *, int number, TRGIGABackGroundImage &image) {
        asked << QString::number(number);
        // Image 1 points to the file written above and image 2 to one that does not exist.
        image.FileName = dir.filePath(number == 1 ? "fond1.png" : "absent.png");
    };
    // Both numbers are asked, but the result counts only the image whose file exists.
    EXPECT_EQ(g.report->LoadBackgroundImages(), 1);
    EXPECT_EQ(asked, QStringList({"1", "2"}));
    TRGIGABackGroundImage image;
    // Here images are indexed from 0, while the handler is asked from 1: index 0 is image 1. The
    // missing image 2 comes back with an empty name.
    g.report->GetBackgroundImage(0, image);
    EXPECT_EQ(image.FileName, dir.filePath("fond1.png"));
    g.report->GetBackgroundImage(1, image);
    EXPECT_EQ(image.FileName, "");
    // A second load asks nothing and returns 0, so the result tells what this call loaded and not
    // how many images there are.
    EXPECT_EQ(g.report->LoadBackgroundImages(), 0);
    EXPECT_EQ(asked.size(), 2);
}

TEST(TRGInterfaceGenerating, GraphicStylesComeFromTheRunsList)
{
    FakeRGPrinterScope printer;
    IgForm g;
    TRGGraphicStyleList styles;
    auto *red = new TRGGraphicStyle(nullptr);
    red->SetId("Rouge");
    red->SetLabel("Fond rouge");
    red->SetShapeColor(255);
    styles.Add(red);
    TRGGraphicStyle style(nullptr);
    // The id is found whatever its case, and the style filled in carries the id as written in the
    // list.
    ASSERT_TRUE(g.interface->NeedGraphicStyle(&styles, "rouge", &style));
    EXPECT_EQ(style.Id(), "Rouge");
    EXPECT_EQ(style.Label(), "Fond rouge");
    // Assigned means that the property was set on the source. Only the shape colour was, so it
    // must still count as set in the copy.
    EXPECT_TRUE(style.isShapeColorAssigned());
    TRGGraphicStyle other(nullptr);
    EXPECT_FALSE(g.interface->NeedGraphicStyle(&styles, "Bleu", &other));
    // An empty id and one made of blanks find nothing, like an unknown one.
    EXPECT_FALSE(g.interface->NeedGraphicStyle(&styles, "", &other));
    EXPECT_FALSE(g.interface->NeedGraphicStyle(&styles, "  ", &other));
    // A known id with no style to fill raises an error instead of answering false.
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { g.interface->NeedGraphicStyle(&styles, "Rouge", nullptr); }),
              "La donnée n'est pas une définition de Style graphique");
}

TEST(TRGInterfaceGenerating, StylesRecordedAreReplayedInPlaceOfTheApplication)
{
    QTemporaryDir dir;
    TRGGraphicStyleList styles;
    auto *red = new TRGGraphicStyle(nullptr);
    red->SetId("Rouge");
    red->SetLabel("Fond | rouge");
    // Line style and corner curve are set and the colours are left alone, so the log has both
    // given and missing properties to keep apart.
    red->SetLineStyle(psDot);
    red->SetShapeCornerCurve(8);
    styles.Add(red);
    {
        FakeRGPrinterScope printer(igSwitch("R:WriteEventLog", dir.path()));
        IgForm g;
        g.interface->OnNeedDisplayFormatStyle = [](TRGDataType, int index, bool &accept, QString &style,
                                                   QString &label) {
            // The handler fills in style and label even when it refuses, which shows whether a
            // refusal is logged with its texts.
            accept = index == 1;
            style = "# ##0,00 €";
            label = "Euros\r\n|";
        };
        g.interface->BeginEventLog();
        QString style, label;
        EXPECT_TRUE(g.interface->NeedDisplayFormatStyle(rgdtCurrency, 1, style, label));
        EXPECT_FALSE(g.interface->NeedDisplayFormatStyle(rgdtCurrency, 2, style, label));
        TRGGraphicStyle graphic(nullptr);
        EXPECT_TRUE(g.interface->NeedGraphicStyle(&styles, "Rouge", &graphic));
        TRGGraphicStyle none(nullptr);
        EXPECT_FALSE(g.interface->NeedGraphicStyle(&styles, "Bleu", &none));
        g.interface->SetEventLogMode(rgelmOff);
    }
    // Each "#" is doubled, so "# ##0,00 €" becomes "## ####0,00 €". The five values of a graphic
    // style are separated by semicolons: 2 for the dotted line, three blanks for what was not set,
    // and 8 for the corner curve. A style that is not found leaves its parts blank.
    EXPECT_EQ(igFileLines(dir.filePath("RGEvent001.log")),
              QStringList({"D|T|## ####0,00 €|Euros#&#!", "D|F|## ####0,00 €|Euros#&#!", "GS|T|Rouge|Fond #! rouge|2;;;;8",
                           "GS|F|||"}));
    ASSERT_TRUE(QFile::rename(dir.filePath("RGEvent001.log"), dir.filePath("RGEvent.log")));
    FakeRGPrinterScope printer(igSwitch("R:ReadEventLog", dir.path()));
    IgForm g;
    g.interface->OnNeedDisplayFormatStyle = [](TRGDataType, int, bool &, QString &, QString &) { FAIL(); };
    g.interface->OnNeedGraphicStyle = [](bool &, TRGGraphicStyle *) { FAIL(); };
    g.interface->BeginEventLog();
    QString style, label;
    EXPECT_TRUE(g.interface->NeedDisplayFormatStyle(rgdtCurrency, 1, style, label));
    EXPECT_EQ(style, "# ##0,00 €");
    EXPECT_EQ(label, "Euros\r\n|");
    EXPECT_FALSE(g.interface->NeedDisplayFormatStyle(rgdtCurrency, 2, style, label));
    TRGGraphicStyle graphic(nullptr);
    // The list is null on purpose: in a replay the style is rebuilt from the log alone.
    ASSERT_TRUE(g.interface->NeedGraphicStyle(nullptr, "Rouge", &graphic));
    EXPECT_EQ(graphic.Label(), "Fond | rouge");
    EXPECT_EQ(graphic.LineStyle(), psDot);
    // A blank in the log comes back as a property that is not assigned, not as a colour of zero.
    EXPECT_FALSE(graphic.isLineColorAssigned());
    EXPECT_EQ(graphic.ShapeCornerCurve(), 8);
    TRGGraphicStyle none(nullptr);
    EXPECT_FALSE(g.interface->NeedGraphicStyle(nullptr, "Bleu", &none));
}

namespace {

// Keeps a traced generation open for one test. Questions are asked through g, then lines() closes
// the trace and returns it.
struct IgTraceRun
{
    // Declared first, so the folder exists before the printer and the form and is removed after
    // both.
    QTemporaryDir dir;
    FakeRGPrinterScope printer{{"/R:WriteEventLog2"}};
    IgForm g;

    IgTraceRun()
    {
        // The factory is set again because the printer must be given this run's folder. It holds
        // this, so the object has to stay where it was built while printers can still be made.
        rgSetPrinterFactory([this] {
            return std::make_unique<FakeRGPrinter>(QStringList{"/R:WriteEventLog2"}, QStringList{"PDF"}, dir.path());
        });
        igAnswerAsHost(g);
        // Comes last: the mode depends on the switch given by the factory, and the handlers must
        // be in place before the first question.
        g.interface->BeginEventLog();
    }

    QStringList lines()
    {
        // The trace is closed before it is read. Questions asked after this call are no longer
        // traced, so it belongs at the end of a test.
        g.interface->SetEventLogMode(rgelmOff);
        return igFileLines(dir.filePath("Test/lg2/RGEvent001.lg2"));
    }
};

} // namespace

TEST(TRGInterfaceGenerating, TraceLinesForEachQuestion)
{
    IgTraceRun run;
    auto &g = run.g;
    ASSERT_EQ(g.interface->EventLogMode(), rgelmTrace);
    EXPECT_EQ(g.interface->TraceFileName(), run.dir.filePath("Test/lg2/RGEvent001.lg2"));
    // The trace takes its positions from the print: the top is used for array rows and details,
    // the left for array rows only.
    g.print->top = 120;
    g.print->arrayLeft = 40;
    g.interface->NeedArray(g.print.get(), 1);
    // Row 3 is past the two rows of the host, and a false answer is traced like a true one.
    g.interface->NeedArray(g.print.get(), 3);
    g.print->detailLine = 1;
    g.interface->NeedDetail(g.print.get());
    g.print->detailLine = 3;
    g.interface->NeedDetail(g.print.get());
    TRGInterfaceIteration cut = g.lines;
    // The trace drops the id up to and including its first "#Toeot" and keeps the rest, later
    // separators included: "ILignes#Toeotx" remains.
    cut.IterationId = "Etat#ToeotILignes#Toeotx";
    g.interface->NeedIteration(g.print.get(), cut, g.iteration, 4);
    g.interface->NeedFieldData(g.print.get(), g.lines, g.montant);
    g.interface->OnNeedDisplayFormatStyle = [](TRGDataType, int index, bool &accept, QString &style,
                                               QString &label) {
        // The refused format still sets a style. The trace of a refusal shows the label, here
        // empty, and the type, but leaves the value out.
        accept = index == 1;
        style = "0,00";
        label = accept ? "Deux" : "";
    };
    QString style, label;
    g.interface->NeedDisplayFormatStyle(rgdtNumeric, 1, style, label);
    g.interface->NeedDisplayFormatStyle(rgdtNumeric, 2, style, label);
    TRGGraphicStyleList styles;
    auto *red = new TRGGraphicStyle(nullptr);
    red->SetId("Rouge");
    red->SetLabel("R");
    // Only the line colour is set. The trace writes the other properties as -1.
    red->SetLineColor(255);
    styles.Add(red);
    TRGGraphicStyle graphic(nullptr), none(nullptr);
    g.interface->NeedGraphicStyle(&styles, "Rouge", &graphic);
    g.interface->NeedGraphicStyle(&styles, "Bleu", &none);
    // The amount is read back from the field because the host's counter makes it differ with the
    // order of tests.
    EXPECT_EQ(run.lines(),
              QStringList({"LeftArray=40#EotTopArray=120#EotArrayLine=1#Eotresult=True",
                           "LeftArray=40#EotTopArray=120#EotArrayLine=3#Eotresult=False",
                           "TopDetail=120#EotDetailLine=1#EotWording=Frais #! port#Eotresult=True",
                           "TopDetail=120#EotDetailLine=3#Eotresult=False",
                           "IterationName=Lignes#EotIterationId=ILignes#Toeotx#EotIterationLine=4#Eotresult=False",
                           "FieldName=Montant#EotFieldKind=5#EotFieldType=2#EotFieldValue=" +
                               rgFloatToStrPoint(g.montant->Value().Extended),
                           "DisplayFormat=Deux#EotType=2#EotValue=0,00#Eotresult=True",
                           "DisplayFormat=#EotType=2#Eotresult=False",
                           "GraphicStyleId=Rouge#EotLabel=R#EotLineStyle=-1#EotLineColor=255#EotShapeStyle=-1#"
                           "EotShapeColor=-1#EotShapeCornerCurve=-1#Eotresult=True",
                           "GraphicStyleId=#Eotresult=False"}));
}

TEST(TRGInterfaceGenerating, TraceLinesOfALookAheadAreHeldOnTheIteration)
{
    IgTraceRun run;
    auto &g = run.g;
    // While the print reports that this iteration is looked ahead, its trace lines are collected
    // on the iteration instead of going to the file.
    g.print->lookingAhead.insert(g.iteration);
    // An old text is put there to show that the iteration question starts the held text afresh,
    // while the field questions after it add to it.
    g.iteration->RunState().TraceLine = "ancienne";
    g.interface->NeedIteration(g.print.get(), g.lines, g.iteration, 1);
    g.interface->NeedFieldData(g.print.get(), g.lines, g.libelle);
    g.interface->NeedFieldData(g.print.get(), g.lines, g.montant);
    // A unique field belongs to no iteration: written at once.
    g.interface->NeedFieldData(g.print.get(), TRGInterfaceIteration(), g.titre);
    // Exactly three lines are left, one for the occurrence and two for its fields, and the old
    // text is gone.
    const QStringList held = g.iteration->RunState().TraceLine.split("\r\n");
    ASSERT_EQ(held.size(), 3);
    EXPECT_EQ(held.at(0), "IterationName=Lignes#EotIterationId=ILignes#EotIterationLine=1#Eotresult=True");
    EXPECT_TRUE(held.at(1).startsWith("FieldName=Libelle#EotFieldKind=5#EotFieldType=1#EotFieldValue="));
    EXPECT_TRUE(held.at(2).startsWith("FieldName=Montant#"));
    // The engine writes the held text later.
    g.interface->WriteTraceLine(g.iteration->RunState().TraceLine);
    // "Titre" was asked last but stands first in the file, since the three held lines were written
    // only afterwards.
    const QStringList lines = run.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(0).startsWith("FieldName=Titre#EotFieldKind=4#"));
    EXPECT_EQ(lines.mid(1), held);
}

TEST(TRGInterfaceGenerating, PageImageNamesAreNumberedInTheImageFolder)
{
    QTemporaryDir dir;
    {
        // Without the image switch the question empties the name it was given, so an old name
        // cannot be used by mistake.
        FakeRGPrinterScope printer;
        IgForm g;
        QString name = "garde";
        g.interface->NeedImageFileName(g.print.get(), name);
        EXPECT_EQ(name, "");
    }
    FakeRGPrinterScope printer({QStringLiteral("/R:WriteImage=%1").arg(dir.path())});
    IgForm g;
    QString name;
    g.interface->NeedImageFileName(g.print.get(), name);
    EXPECT_EQ(name, dir.filePath("RGEvent001.png"));
    // The application answers with a folder, marked by the slash at its end. The numbered name is
    // added to it and the folder is created.
    g.interface->OnNeedImageFileName = [&](TRGInterfaceGenerating *, IRGPrint *, QString &result) {
        result = dir.filePath("pages/");
    };
    g.interface->NeedImageFileName(g.print.get(), name);
    EXPECT_EQ(name, dir.filePath("pages/RGEvent001.png"));
    EXPECT_TRUE(QFileInfo(dir.filePath("pages")).isDir());
}

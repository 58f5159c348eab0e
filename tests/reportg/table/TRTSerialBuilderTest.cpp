// The serial builder: several tables built one after the other into one
// report, with a page break or a margin between two of them; where the
// working report comes from and goes to; a table that fails.
#include "BuilderFixtures.h"
#include "TableBuildFixture.h"

#include "fixtures/reportg/ReportBuilder.h"
#include "reportg/table/RTExceptions.h"
#include "reportg/table/TRTSerialBuilder.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "support/RaisedMessage.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

namespace serialtest {

using rtbuild::componentsOf;
using rttest::FixedBuilderMeasures;
using rttest::ScriptedWarnings;
using rttest::setBytes;

constexpr int highPageHeight = 80;

// A template: a HighPage 80 high, an empty Body 160 high and a LowPage 40
// high whose top is marked by a line on the form.
QByteArray templateBytes()
{
    rgfixtures::ReportBuilder report;
    report.report().SetTitle(QStringLiteral("Liste"));
    report.addStructure(TRGReport::HighPageIndex, QStringLiteral("HautDePage"), highPageHeight);
    report.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 160);
    TRGStructure *lowPage = report.addStructure(TRGReport::LowPageIndex, QStringLiteral("BasDePage"), 40);
    auto *line = new TRGLine(&report.form());
    line->SetName(QStringLiteral("TraitBasDePage"));
    line->SetLine(rgltHorizontal);
    line->SetBounds(0, lowPage->Top(), 300, 1);
    line->SetParent(&report.form());
    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(&report.form());
    return stream.Bytes();
}

// The report a stream holds, with what the tests look at.
struct BuiltReport
{
    explicit BuiltReport(const QByteArray &bytes)
    {
        TMemoryStream stream;
        setBytes(stream, bytes);
        TReader(stream).ReadRootComponent(form.get());
        report = componentsOf<TRGReport>(*form).at(0);
        iterations = componentsOf<TRGIteration>(*form);
        std::sort(iterations.begin(), iterations.end(),
                  [](const TRGIteration *a, const TRGIteration *b) { return a->Top() < b->Top(); });
        markers = componentsOf<TRGNewPage>(*form);
    }

    int lowPageLineTop() const
    {
        return dynamic_cast<TRGLine *>(form->FindComponent(QStringLiteral("TraitBasDePage")))->Top();
    }

    std::unique_ptr<THeadlessForm> form = std::make_unique<THeadlessForm>(nullptr);
    TRGReport *report = nullptr;
    std::vector<TRGIteration *> iterations;
    std::vector<TRGNewPage *> markers;
};

// The message of the ERTBuilderTableError action raises; empty when it
// raises nothing.
QString failureOf(const std::function<void()> &action)
{
    return testsupport::raisedMessage<ERTBuilderTableError>(action);
}

struct SerialTest : ::testing::Test
{
    SerialTest()
    {
        owner->SetName(QStringLiteral("DmPrint"));
        serial = new TRTSerialBuilder(owner.get());
        serial->SetName(QStringLiteral("Serie"));
        setBytes(stream, original);
    }

    // A table of two columns in the chain; rows of n letters in the first.
    TRTBuilderTable *addTable(int width = 10)
    {
        auto *table = new TRTBuilderTable(owner.get());
        table->SetName(QStringLiteral("Table%1").arg(++m_names));
        table->SetNoUserMessageOnColumWidthOver(true);
        for (const char *field : {"CODE", "LIBELLE"}) {
            auto *column = new TRTBuilderTableData(owner.get());
            column->SetName(QStringLiteral("Col%1").arg(++m_names));
            column->SetFieldName(QString::fromUtf8(field));
            column->SetTitle(QString::fromUtf8(field));
            column->SetDisplayWidth(width);
            column->SetParentBuilder(table);
            column->SetVisible(true);
        }
        table->SetSerialBuilder(serial);
        return table;
    }

    // Each table alone on the template: the height its iteration takes.
    int tableHeight(TRTBuilderTable *table)
    {
        TMemoryStream alone;
        setBytes(alone, original);
        table->SetStream(&alone);
        table->Execute();
        table->SetStream(nullptr);
        return BuiltReport(alone.Bytes()).iterations.at(0)->Height();
    }

    FixedBuilderMeasures measures;
    ScriptedWarnings ui;
    std::unique_ptr<THeadlessForm> owner = std::make_unique<THeadlessForm>(nullptr);
    TRTSerialBuilder *serial = nullptr;
    const QByteArray original = templateBytes();
    TMemoryStream stream;

private:
    int m_names = 0;
};

TEST_F(SerialTest, PageBreaksGoBetweenTablesAndNotAfterTheLast)
{
    TRTBuilderTable *tables[] = {addTable(10), addTable(6), addTable(8)};
    // The second table is taller: a title above it.
    tables[1]->SetTableTitle(QStringLiteral("Deuxième"));
    serial->SetNewPageBetweenTable(true);
    serial->SetStream(&stream);
    serial->Execute();

    const BuiltReport built(stream.Bytes());
    ASSERT_EQ(built.iterations.size(), 3u);
    ASSERT_EQ(built.markers.size(), 2u) << "one page break between two tables, none after the third";
    const TRGStructure *body = built.report->Body();
    for (const TRGNewPage *marker : built.markers)
        EXPECT_EQ(marker->Parent(), body);
    // Each marker is the last pixel row of the Body as it stood after its
    // table, grown by 2; the next table starts right under it.
    const TRGIteration *first = built.iterations[0];
    EXPECT_EQ(first->Top(), 0);
    EXPECT_EQ(built.markers[0]->Top(), first->Top() + first->Height() + 1);
    // The second table's title (16 + 6 pixels) stands between the marker
    // and its iteration.
    EXPECT_EQ(built.iterations[1]->Top(), built.markers[0]->Top() + 1 + 22);
    EXPECT_EQ(built.markers[1]->Top(), built.iterations[1]->Top() + built.iterations[1]->Height() + 1);
    EXPECT_EQ(built.iterations[2]->Top(), built.markers[1]->Top() + 1);
    EXPECT_EQ(body->Height(), built.iterations[2]->Top() + built.iterations[2]->Height());
    for (TRGNewPage *marker : built.markers)
        EXPECT_EQ(marker->ParentReport(), built.report);
    // What lies below the Body moved down with every pixel it grew.
    EXPECT_EQ(built.lowPageLineTop(), highPageHeight + body->Height());
}

TEST_F(SerialTest, AMarginGrowsTheBodyBetweenTablesOnly)
{
    struct Case
    {
        long double cm;
        int pixels;
        const char *why;
    };
    const Case cases[] = {
        {1.0L, 38, "1 cm at 96 pixels per inch is 37.8 pixels"},
        {0.0L, 0, "no margin: the tables touch"},
        {-1.0L, 0, "a negative margin would fold the tables onto each other"},
    };
    TRTBuilderTable *first = addTable(10);
    TRTBuilderTable *second = addTable(6);
    const int firstHeight = tableHeight(first);
    const int secondHeight = tableHeight(second);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        setBytes(stream, original);
        serial->SetMarginBetweenTable(c.cm);
        serial->SetStream(&stream);
        serial->Execute();
        const BuiltReport built(stream.Bytes());
        ASSERT_EQ(built.iterations.size(), 2u);
        EXPECT_TRUE(built.markers.empty());
        EXPECT_EQ(built.iterations[0]->Height(), firstHeight);
        EXPECT_EQ(built.iterations[1]->Top(), firstHeight + c.pixels);
        EXPECT_EQ(built.report->Body()->Height(), firstHeight + c.pixels + secondHeight)
            << "no margin after the last table";
        EXPECT_EQ(built.lowPageLineTop(), highPageHeight + built.report->Body()->Height());
    }
}

TEST_F(SerialTest, ReportsOneStepPerTable)
{
    addTable();
    addTable();
    QStringList seen;
    serial->OnStepExecute = [&](TObject *sender, const QString &msg, int step, int total, bool &) {
        EXPECT_EQ(sender, serial);
        seen << QStringLiteral("%1/%2 %3").arg(step).arg(total).arg(msg);
    };
    serial->SetStream(&stream);
    serial->Execute();
    EXPECT_EQ(seen, QStringList({QString::fromUtf8("1/3 Création du tableau n° 1."),
                                 QString::fromUtf8("2/3 Création du tableau n° 2.")}));
}

TEST_F(SerialTest, AnEmptyListGivesTheStreamBackByteForByte)
{
    // Not even a report: nothing reads it.
    const QByteArray bytes("\x00\x01 pas un flux \xff", 17);
    setBytes(stream, bytes);
    serial->SetStream(&stream);
    serial->Execute();
    EXPECT_EQ(stream.Bytes(), bytes);
}

TEST_F(SerialTest, WithoutFileOrStreamNoTableIsBuilt)
{
    TRTBuilderTable *table = addTable();
    int steps = 0;
    table->OnStepExecute = [&](TObject *, const QString &, int, int, bool &) { ++steps; };
    serial->OnStepExecute = [&](TObject *, const QString &, int, int, bool &) { ++steps; };
    serial->SetReportFile(QStringLiteral("   "));
    EXPECT_EQ(failureOf([&] { serial->Execute(); }), QString::fromUtf8("Aucun chemin ou flux de sorti de défini."));
    EXPECT_EQ(steps, 0);
}

TEST_F(SerialTest, ReportFileIsTheTemplateAndTheResult)
{
    QTemporaryDir dir;
    addTable();
    addTable();

    // A file in a folder that does not exist yet: built from nothing.
    const QString fresh = dir.filePath(QStringLiteral("nouveau/dossier/etat.rep"));
    serial->SetReportFile(fresh);
    serial->Execute();
    EXPECT_EQ(BuiltReport(testsupport::readAll(fresh)).iterations.size(), 2u);

    // A read-only template is read and rewritten.
    const QString readOnly = dir.filePath(QStringLiteral("modele.rep"));
    testsupport::writeAll(readOnly, original);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    serial->SetReportFile(readOnly);
    serial->Execute();
    const BuiltReport rewritten(testsupport::readAll(readOnly));
    EXPECT_EQ(rewritten.iterations.size(), 2u);
    EXPECT_EQ(rewritten.report->HighPage()->Height(), highPageHeight) << "the template was read";
    EXPECT_TRUE(QFileInfo(readOnly).isWritable());
}

TEST_F(SerialTest, AReportFileThatCannotBeReadOrWrittenIsRefused)
{
    QTemporaryDir dir;
    addTable();
    int steps = 0;
    serial->OnStepExecute = [&](TObject *, const QString &, int, int, bool &) { ++steps; };

    const QString folder = dir.path();
    serial->SetReportFile(folder);
    EXPECT_EQ(failureOf([&] { serial->Execute(); }),
              QString::fromUtf8("Le chemin %1 n'est pas un chemin valide.").arg(folder));
    EXPECT_EQ(steps, 0);

    // A folder that cannot be made: its parent is a file.
    const QString plainFile = dir.filePath(QStringLiteral("fichier"));
    testsupport::writeAll(plainFile, "x");
    const QString unwritable = plainFile + QStringLiteral("/sous/etat.rep");
    serial->SetReportFile(unwritable);
    EXPECT_EQ(failureOf([&] { serial->Execute(); }),
              QString::fromUtf8("Le chemin de sortie %1 n'a pu être créé.").arg(unwritable));
    EXPECT_EQ(testsupport::readAll(plainFile), QByteArray("x"));
}

TEST_F(SerialTest, ADamagedReportFileFailsTheFirstTableAndIsLeftAlone)
{
    QTemporaryDir dir;
    addTable();
    addTable();
    const QByteArray cases[] = {
        QByteArray("ceci n'est pas un flux de composants"),
        original.left(original.size() / 2),
    };
    for (const QByteArray &bytes : cases) {
        const QString file = dir.filePath(QStringLiteral("abime.rep"));
        testsupport::writeAll(file, bytes);
        serial->SetReportFile(file);
        EXPECT_EQ(failureOf([&] { serial->Execute(); }),
                  QString::fromUtf8("Erreur lors de la création du tableau n° 1."));
        EXPECT_EQ(testsupport::readAll(file), bytes);
    }
}

TEST_F(SerialTest, AFailingTableIsNumberedAndNothingIsWritten)
{
    QTemporaryDir dir;
    addTable();
    TRTBuilderTable *second = addTable();
    addTable();
    // The second table had a file and a stream of its own, at some place.
    const QString ownFile = dir.filePath(QStringLiteral("propre.rep"));
    second->SetReportFile(ownFile);
    TMemoryStream ownStream;
    setBytes(ownStream, QByteArray("le flux du tableau"));
    ownStream.SetPosition(3);
    second->SetStream(&ownStream);
    second->OnStepExecute = [](TObject *, const QString &, int step, int, bool &carryOn) { carryOn = step < 5; };

    serial->SetStream(&stream);
    EXPECT_EQ(failureOf([&] { serial->Execute(); }), QString::fromUtf8("Erreur lors de la création du tableau n° 2."));
    EXPECT_EQ(stream.Bytes(), original);
    EXPECT_EQ(second->ReportFile(), ownFile);
    EXPECT_EQ(second->Stream(), &ownStream);
    EXPECT_EQ(ownStream.Bytes(), QByteArray("le flux du tableau"));
    EXPECT_EQ(ownStream.Position(), 3);
    EXPECT_FALSE(QFileInfo::exists(ownFile));

    // Through the serial builder's file: it keeps its content.
    const QString file = dir.filePath(QStringLiteral("etat.rep"));
    testsupport::writeAll(file, original);
    serial->SetStream(nullptr);
    serial->SetReportFile(file);
    EXPECT_EQ(failureOf([&] { serial->Execute(); }), QString::fromUtf8("Erreur lors de la création du tableau n° 2."));
    EXPECT_EQ(testsupport::readAll(file), original);

    // A table without a stream of its own is left without one.
    second->SetStream(nullptr);
    EXPECT_FALSE(failureOf([&] { serial->Execute(); }).isEmpty());
    EXPECT_EQ(second->Stream(), nullptr);
}

TEST_F(SerialTest, RefusedWidthAndTheSerialAbortPassThrough)
{
    addTable();
    TRTBuilderTable *wide = addTable(200);
    wide->SetNoUserMessageOnColumWidthOver(false);
    ui.answerOk = false;
    serial->SetStream(&stream);
    try {
        serial->Execute();
        FAIL() << "the refused width warning must come through";
    } catch (const ERTCOLUMNWITHOVER &e) {
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("La largeur totale des colonnes")));
    }
    EXPECT_EQ(stream.Bytes(), original);

    wide->SetSerialBuilder(nullptr);
    addTable();
    serial->OnStepExecute = [](TObject *, const QString &, int step, int, bool &carryOn) { carryOn = step < 2; };
    EXPECT_THROW(serial->Execute(), EAbort);
    EXPECT_EQ(stream.Bytes(), original);
}

TEST_F(SerialTest, ATableFreedBetweenTwoRunsLeavesTheChain)
{
    addTable();
    TRTBuilderTable *second = addTable();
    addTable();
    serial->SetStream(&stream);
    serial->Execute();
    EXPECT_EQ(BuiltReport(stream.Bytes()).iterations.size(), 3u);

    delete second;
    ASSERT_EQ(serial->TableCount(), 2);
    setBytes(stream, original);
    serial->Execute();
    EXPECT_EQ(BuiltReport(stream.Bytes()).iterations.size(), 2u);
}

} // namespace serialtest

// Group headers and footers on the page: breaks, the footer's look-ahead
// with the values of the occurrence it closes, and footers fixed at the
// bottom of the page.
#include "support/FrameFixture.h"

#include "reportg/model/controls/TRGField.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/fields/TRGTotalField.h"

#include <gtest/gtest.h>

using namespace frametest;
using layouttest::LayoutFixture;

namespace {

// An iteration over LIGNES (CLIENT, QTE): a header and a footer breaking on
// CLIENT, a row showing QTE; the footer shows CLIENT and the client's total.
struct ClientGroups
{
    // The occurrence of 60 is shared in three bands: header from 0 to 20, row from 20 to 40,
    // footer from 40 to 60. Control positions inside the header and the footer are relative to
    // their group, while the row's control is placed relative to the iteration.
    ClientGroups()
    {
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
        lines = f.builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, 10, 60);
        TRGCustomField *client =
            f.builder.addIterateField(QStringLiteral("Client"), QStringLiteral("CLIENT"), rgdtAlphanumeric, lines);
        TRGCustomField *quantity =
            f.builder.addIterateField(QStringLiteral("Qte"), QStringLiteral("QTE"), rgdtNumeric, lines);
        TRGGroup *header = addGroup(f.builder, QStringLiteral("GH"), lines, rggtHighGroup, 0, 20);
        header->SetCustomField(client);
        f.builder.addFieldControl(QStringLiteral("EnTete"), client, header, QRect(10, 2, 80, 16));
        f.builder.addFieldControl(QStringLiteral("Ligne"), quantity, lines, QRect(10, 22, 80, 16));
        TRGGroup *footer = addGroup(f.builder, QStringLiteral("GL"), lines, rggtLowGroup, 40, 20);
        footer->SetCustomField(client);
        footer->SetLowMode(rglmMobile);
        auto *total = new TRGTotalField(&f.builder.form());
        total->SetName(QStringLiteral("TotalClient"));
        total->SetCustomField(quantity);
        // Each occurrence of the iteration adds its quantity, and the footer resets the sum.
        // Client A gives 1 + 2 + 3 = 6 and client B 4 + 5 = 9; without the reset B would show 15.
        total->SetUpdate(rguIteration);
        total->SetUpdateIteration(lines);
        total->SetReset(rgrGroup);
        total->SetResetGroup(footer);
        f.builder.addFieldControl(QStringLiteral("PiedClient"), client, footer, QRect(10, 2, 80, 16));
        f.builder.addFieldControl(QStringLiteral("PiedTotal"), total, footer, QRect(100, 2, 80, 16));
        QList<rgfixtures::TableRow> rows;
        // The rows of a client follow each other because a break is a change of value from one row
        // to the next.
        const QList<QPair<const char *, int>> data{{"A", 1}, {"A", 2}, {"A", 3}, {"B", 4}, {"B", 5}};
        for (const auto &[name, qte] : data)
            rows << rgfixtures::TableRow{{QStringLiteral("CLIENT"), QString::fromLatin1(name)},
                                         {QStringLiteral("QTE"), QString::number(qte)}};
        f.host->setRows(QStringLiteral("LIGNES"), rows);
        // What each field showed when it was generated.
        auto placed = f.host->OnNotifyFieldGenerated;
        // The callback already in place is kept and called first, so replacing it loses nothing it
        // does. The new one captures this object's address, so the object must stay where it was
        // built.
        f.host->OnNotifyFieldGenerated = [this, placed](TRGInterfaceGenerating *sender, IRGPrint *print,
                                                        TComponent *component, int left, int top) {
            placed(sender, print, component, left, top);
            auto *control = dynamic_cast<TRGField *>(component);
            TRGCustomField *field = control ? control->CustomField() : nullptr;
            // Controls without a data field have no value to note and are passed over.
            if (!field)
                return;
            // The value is read at the moment of the notification, which is how the test sees what
            // the footer showed. Numbers are taken raw, so a total reads 6 and not its printed
            // format.
            const QString value = field->DataType() == rgdtAlphanumeric ? field->GetText()
                                                                        : QString::number(double(field->GetAsNumeric()));
            shown << QStringLiteral("%1=%2").arg(component->Name(), value);
        };
    }
    LayoutFixture f;
    TRGIteration *lines = nullptr;
    QStringList shown;
};

TEST(Groups, AHeaderPrintsOnceAndTheFooterClosesItsRunWithItsValues)
{
    ClientGroups g;
    EXPECT_EQ(g.f.generate(), 1);
    // The end of A is known only from the row holding 4, yet the footer must still show A and 6,
    // and come out before the header of B.
    EXPECT_EQ(g.shown, (QStringList{"EnTete=A", "Ligne=1", "Ligne=2", "Ligne=3", "PiedClient=A", "PiedTotal=6",
                                    "EnTete=B", "Ligne=4", "Ligne=5", "PiedClient=B", "PiedTotal=9"}));
    EXPECT_FALSE(g.lines->PreviousValues()) << "the flag is cleared once the footer is laid out";
}

// A table of three rows (20 high, from y 10) over one client, closed by a
// foot of 20 in the given mode; two columns ruled across rows and foot.
struct TableFoot
{
    // The constructor also runs the generation, so a test only has to read positions and strokes
    // afterwards.
    explicit TableFoot(TRGLowMode mode)
    {
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
        TRGIteration *lines = f.builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, 10, 40);
        TRGCustomField *client =
            f.builder.addIterateField(QStringLiteral("Client"), QStringLiteral("CLIENT"), rgdtAlphanumeric, lines);
        f.builder.addFieldControl(QStringLiteral("Ligne"), client, lines, QRect(10, 2, 60, 16));
        TRGGroup *foot = addGroup(f.builder, QStringLiteral("GL"), lines, rggtLowGroup, 20, 20);
        foot->SetCustomField(client);
        foot->SetLowMode(mode);
        f.builder.addFieldControl(QStringLiteral("Pied"), nullptr, foot, QRect(10, 2, 60, 16));
        // The lines run from 10 to 50, across the row band and the foot band, so each is painted
        // in pieces that may or may not join up, depending on the mode.
        for (int x : {100, 200})
            addLine(f.builder, QStringLiteral("V%1").arg(x), QRect(x, 10, 1, 40), true);
        QList<rgfixtures::TableRow> rows;
        for (int i = 0; i < 3; ++i)
            rows << rgfixtures::TableRow{{QStringLiteral("CLIENT"), QStringLiteral("A")}};
        f.host->setRows(QStringLiteral("LIGNES"), rows);
        f.generate();
    }
    // The last match wins: the row field is placed three times and this gives the top of the
    // third, in printer units. A field that was never placed gives -1.
    int top(const QString &name) const
    {
        int result = -1;
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name)
                result = field.top;
        return result;
    }
    LayoutFixture f;
};

TEST(GroupLowModes, AFixedFrameFootSitsAtTheBottomWithTheColumnsStretchedDown)
{
    TableFoot t(rglmFixFrame);
    const int lastRow = t.top(QStringLiteral("Ligne"));
    const int foot = t.top(QStringLiteral("Pied"));
    // A foot that simply followed the last row would be 20 pixels below it; more than 200 shows
    // that it was sent down the page.
    EXPECT_GT(foot - lastRow, t.f.yToDevice(200)) << "the foot goes to the bottom of the area";
    const QList<QLineF> lines = verticalLinesOfPage(*t.f.print, 1);
    ASSERT_EQ(lines.size(), 2) << "one stroke per column, from the first row down to the foot";
    EXPECT_NEAR(lines[0].y1(), t.f.yToDevice(10), 1);
    EXPECT_GT(lines[0].y2(), foot);
}

TEST(GroupLowModes, AFixedWhiteFootLeavesTheGapBlank)
{
    TableFoot t(rglmFixWhite);
    const int lastRow = t.top(QStringLiteral("Ligne"));
    const int foot = t.top(QStringLiteral("Pied"));
    EXPECT_GT(foot - lastRow, t.f.yToDevice(200));
    const QList<QLineF> lines = verticalLinesOfPage(*t.f.print, 1);
    // The order is relied on below: the first two strokes belong to the rows and the last two to
    // the foot. The rows' strokes must stop within 30 pixels of the last row's top, a row being 20
    // high.
    ASSERT_EQ(lines.size(), 4) << "the rows' strokes, then the foot's";
    EXPECT_LT(lines[0].y2(), lastRow + t.f.yToDevice(30));
    EXPECT_LE(lines[1].y1(), foot);
}

TEST(GroupLowModes, AMobileFootFollowsTheLastRow)
{
    TableFoot t(rglmMobile);
    const int lastRow = t.top(QStringLiteral("Ligne"));
    const int foot = t.top(QStringLiteral("Pied"));
    // One row height below the last row, give or take one unit of rounding. With no gap to cross,
    // the pieces of each column join into a single stroke.
    EXPECT_NEAR(foot - lastRow, t.f.yToDevice(20), 1);
    EXPECT_EQ(verticalLinesOfPage(*t.f.print, 1).size(), 2);
}

} // namespace

namespace {

// Clients A and B, one row each, exported (run mode 2): the header starts a
// file named by the host from the client.
struct ClientFiles
{
    ClientFiles()
    {
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
        TRGIteration *lines = f.builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, 10, 40);
        client = f.builder.addIterateField(QStringLiteral("Client"), QStringLiteral("CLIENT"), rgdtAlphanumeric, lines);
        TRGGroup *header = addGroup(f.builder, QStringLiteral("GH"), lines, rggtHighGroup, 0, 20);
        header->SetCustomField(client);
        header->SetGenerateNewFile(true);
        f.builder.addFieldControl(QStringLiteral("EnTete"), client, header, QRect(10, 2, 80, 16));
        f.builder.addFieldControl(QStringLiteral("Ligne"), client, lines, QRect(10, 22, 80, 16));
        f.builder.report().Export()->FileName()->SetExpression(QStringLiteral("\"sortie.txt\""));
        f.host->setRows(QStringLiteral("LIGNES"), {rgfixtures::TableRow{{QStringLiteral("CLIENT"), QStringLiteral("A")}},
                                                   rgfixtures::TableRow{{QStringLiteral("CLIENT"), QStringLiteral("B")}}});
        // The name is built when the host is asked for it, from the client current at that moment,
        // and replaces the fixed name set above. The prefix is read then too, so a test can set it
        // after construction but before exportAll.
        f.host->OnNeedGenerateFileName = [this](TRGInterfaceGenerating *, IRGPrint *, QString &name) {
            name = prefix + client->GetText() + QStringLiteral(".txt");
        };
    }
    // Pages exported until the end (10 at most).
    int exportAll()
    {
        f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams());
        f.print->Start(2);
        // Ends when the generation is done, when no page comes out, or at 10 pages. An exception
        // from the print passes through to the caller.
        while (!f.print->IsGenerationDone() && f.print->PageCount < 10)
            if (f.print->GeneratePage() == 0)
                break;
        return f.print->PageCount;
    }
    LayoutFixture f;
    TRGCustomField *client = nullptr;
    QString prefix;
};

TEST(GroupFiles, AHeaderStartingANewFileStartsANewPage)
{
    ClientFiles c;
    // Each occurrence is only 40 high in a body of 400, so the second page comes from the new file
    // and not from a lack of room.
    EXPECT_EQ(c.exportAll(), 2) << "B would fit under A";
    EXPECT_EQ(c.f.placements(), (QStringList{"EnTete@1", "Ligne@1", "EnTete@2", "Ligne@2"}));
    EXPECT_EQ(c.f.print->Exports().CurrentFileName, QStringLiteral("B.txt"));
}

TEST(GroupFiles, ANameFromDataLeavingItsFolderStopsTheExport)
{
    // The names become "../A.txt", which climbs to the parent folder, and a name starting with a
    // tab character; both must be refused. A new set of files is built for each prefix, so the
    // second case does not run on a print already stopped by the first.
    for (const QString &prefix : {QStringLiteral("../"), QStringLiteral("\t")}) {
        ClientFiles c;
        c.prefix = prefix;
        EXPECT_THROW(c.exportAll(), ERGReportError) << prefix.toStdString();
    }
}

} // namespace

namespace {

TEST(GroupPageEnd, AKeptFooterWithOptionClosesEveryPage)
{
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
    TRGIteration *lines = f.builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, 10, 40);
    lines->SetKeepTogether(true);
    TRGCustomField *client =
        f.builder.addIterateField(QStringLiteral("Client"), QStringLiteral("CLIENT"), rgdtAlphanumeric, lines);
    f.builder.addFieldControl(QStringLiteral("Ligne"), client, lines, QRect(10, 2, 60, 16));
    TRGGroup *foot = addGroup(f.builder, QStringLiteral("GL"), lines, rggtLowGroup, 20, 20);
    foot->SetCustomField(client);
    // All 80 rows have the same client, so the value never breaks between pages. A foot at the end
    // of each page must therefore come from this option, and not from a change of client.
    foot->SetOption(true);
    foot->SetLowMode(rglmMobile);
    f.builder.addFieldControl(QStringLiteral("Pied"), nullptr, foot, QRect(10, 2, 60, 16));
    QList<rgfixtures::TableRow> rows;
    for (int i = 0; i < 80; ++i)
        rows << rgfixtures::TableRow{{QStringLiteral("CLIENT"), QStringLiteral("A")}};
    f.host->setRows(QStringLiteral("LIGNES"), rows);
    const int pages = f.generate();
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        const QList<layouttest::PlacedField> placed = f.onPage(page);
        ASSERT_FALSE(placed.isEmpty());
        // The foot has to be the last thing placed, so the rows must leave room for its 20 pixels.
        // The count then rules out a second foot higher up, or two at the end of the last page,
        // where the group closes as well.
        EXPECT_EQ(placed.last().name, QStringLiteral("Pied")) << "page " << page;
        EXPECT_EQ(std::count_if(placed.begin(), placed.end(),
                                [](const layouttest::PlacedField &p) { return p.name == QStringLiteral("Pied"); }),
                  1)
            << "page " << page;
    }
}

} // namespace

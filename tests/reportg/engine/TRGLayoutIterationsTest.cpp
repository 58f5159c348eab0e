// Iterations laid out by the recursive layout over reports built in code:
// missing occurrences, fixed slots, label sheets, kept-together
// occurrences, occurrences taller than the area and bad layouts.
#include "support/LayoutFixture.h"

#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGLabelLayout.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include <gtest/gtest.h>

using layouttest::LayoutFixture;
using layouttest::PlacedField;

namespace {

// A body filling the page with an iteration I1 over LIGNES; the rows are
// numbered in column NUM.
struct ListReport : LayoutFixture
{
    explicit ListReport(int iterationTop = 10, int iterationHeight = 100)
    {
        body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 1000);
        lines = builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, iterationTop,
                                     iterationHeight);
    }
    TRGField *field(const QString &name, TWinControl *parent, const QRect &rect)
    {
        return builder.addFieldControl(name, nullptr, parent, rect);
    }
    void setRows(int count) { host->setRows(QStringLiteral("LIGNES"), rows(QStringLiteral("NUM"), count)); }
    // How many fields of that name landed on page.
    int count(const QString &name, int page) const
    {
        int n = 0;
        for (const PlacedField &f : onPage(page))
            n += f.name == name;
        return n;
    }

    TRGStructure *body = nullptr;
    TRGIteration *lines = nullptr;
};

} // namespace

TEST(LayoutIterations, AnIterationWithoutOccurrenceGivesUpItsHeight)
{
    ListReport f(10, 100);
    f.field(QStringLiteral("Ligne"), f.lines, QRect(10, 5, 80, 20));
    f.field(QStringLiteral("Total"), f.body, QRect(10, 120, 80, 20));
    f.setRows(0);
    EXPECT_EQ(f.generate(), 1);
    ASSERT_EQ(f.placements(), QStringList{"Total@1"});
    // The total moves up by the iteration's height.
    EXPECT_EQ(f.fields[0].top, f.yToDevice(f.print->Geometry().TopWaste + 20));

    f.setRows(2);
    f.generate();
    ASSERT_EQ(f.placements(), (QStringList{"Ligne@1", "Ligne@1", "Total@1"}));
    EXPECT_EQ(f.fields[1].top, f.yToDevice(f.print->Geometry().TopWaste + 115));
    EXPECT_EQ(f.fields[2].top, f.yToDevice(f.print->Geometry().TopWaste + 220));
}

TEST(LayoutIterations, AFixedIterationTakesItsSlotsPerPage)
{
    ListReport f(10, 90);
    f.lines->SetFixed(true);
    f.lines->SetOccurrenceSize(30);
    f.lines->SetBounds(f.lines->Left(), f.lines->Top(), f.lines->Width(), 90);
    ASSERT_EQ(f.lines->GetMaxOccurrencesPerPage(), 3);
    f.field(QStringLiteral("Ligne"), f.lines, QRect(10, 5, 80, 20));
    f.setRows(10);
    EXPECT_EQ(f.generate(), 4);
    EXPECT_TRUE(f.ended);
    for (int page = 1; page <= 3; ++page) {
        ASSERT_EQ(f.count(QStringLiteral("Ligne"), page), 3) << page;
        // One slot under the other, from the iteration's top, which later
        // pages put at the top of the area.
        const QList<PlacedField> placed = f.onPage(page);
        const int first = page == 1 ? 15 : 5;
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(placed[slot].top, f.yToDevice(f.print->Geometry().TopWaste + first + 30 * slot)) << page << slot;
    }
    EXPECT_EQ(f.count(QStringLiteral("Ligne"), 4), 1);
}

TEST(LayoutIterations, ALabelSheetSkipsLabelsThenFillsItsCells)
{
    ListReport f(0, 40);
    TRGReport &report = f.builder.report();
    report.SetKind(rgrkLabel);
    report.SetMarginTop(20);
    report.SetMarginLeft(30);
    TRGLabelLayout *labels = report.LabelLayout();
    labels->SetHorizontalNumber(3);
    labels->SetVerticalNumber(8);
    labels->SetWidth(200);
    labels->SetHeight(40);
    labels->SetHorizontalGap(10);
    labels->SetVerticalGap(5);
    f.field(QStringLiteral("Etiquette"), f.lines, QRect(10, 5, 80, 20));
    f.setRows(21);
    TRGGenerateParams params;
    params.SkippedLabels = 5;
    EXPECT_EQ(f.generate(params), 2);
    ASSERT_EQ(f.count(QStringLiteral("Etiquette"), 1), 19);
    ASSERT_EQ(f.count(QStringLiteral("Etiquette"), 2), 2);
    // Cell (row, column) from 0: left and top on the printer.
    auto cellLeft = [&](int column) { return f.xToDevice(30 + column * 210 + f.lines->Left() + 10); };
    auto cellTop = [&](int row) { return f.yToDevice(20 + row * 45 + 5); };
    // The first in the second row, third column; the 19th in the last cell.
    EXPECT_EQ(f.fields[0].left, cellLeft(2));
    EXPECT_EQ(f.fields[0].top, cellTop(1));
    EXPECT_EQ(f.fields[18].left, cellLeft(2));
    EXPECT_EQ(f.fields[18].top, cellTop(7));
    // The 20th starts the next sheet in its first cell.
    EXPECT_EQ(f.fields[19].left, cellLeft(0));
    EXPECT_EQ(f.fields[19].top, cellTop(0));
    EXPECT_EQ(f.fields[20].left, cellLeft(1));
}

TEST(LayoutIterations, ALabelLayoutWithoutCellsIsRefused)
{
    for (const auto &[columns, rows] : {std::pair{0, 8}, std::pair{3, 0}}) {
        ListReport f(0, 40);
        f.builder.report().SetKind(rgrkLabel);
        f.builder.report().LabelLayout()->SetHorizontalNumber(columns);
        f.builder.report().LabelLayout()->SetVerticalNumber(rows);
        f.field(QStringLiteral("Etiquette"), f.lines, QRect(10, 5, 80, 20));
        f.setRows(3);
        try {
            f.generate();
            ADD_FAILURE() << columns << "x" << rows;
        } catch (const ERGReportError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("étiquettes"))) << qPrintable(e.Message());
        }
    }
}

TEST(LayoutIterations, AFixedIterationWithoutSlotSizeIsRefused)
{
    ListReport f(10, 90);
    f.lines->SetFixed(true);
    f.lines->SetOccurrenceSize(0);
    f.field(QStringLiteral("Ligne"), f.lines, QRect(10, 5, 80, 20));
    f.setRows(3);
    try {
        f.generate();
        ADD_FAILURE();
    } catch (const ERGReportError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("I1"))) << qPrintable(e.Message());
    }
}

// Occurrences of 100 whose two fields are at 5 and 80; a spacer above
// leaves room for some occurrences and half of one more.
TEST(LayoutIterations, AKeptTogetherOccurrenceMovesWholeToTheNextPage)
{
    for (bool keepTogether : {false, true}) {
        ListReport f(0, 100);
        const int room = f.pageRoom();
        const int spacer = room % 100 + 50;
        f.field(QStringLiteral("Espace"), f.body, QRect(10, 0, 80, spacer));
        f.lines->SetBounds(f.lines->Left(), spacer, f.lines->Width(), 100);
        f.lines->SetKeepTogether(keepTogether);
        f.field(QStringLiteral("Haut"), f.lines, QRect(10, 5, 80, 20));
        f.field(QStringLiteral("Bas"), f.lines, QRect(10, 80, 80, 20));
        const int whole = (room - spacer) / 100;
        f.setRows(whole + 2);
        EXPECT_EQ(f.generate(), 2) << keepTogether;
        EXPECT_EQ(f.count(QStringLiteral("Bas"), 1), whole) << keepTogether;
        // Split, the top of the next occurrence stays on the first page.
        EXPECT_EQ(f.count(QStringLiteral("Haut"), 1), keepTogether ? whole : whole + 1) << keepTogether;
        EXPECT_EQ(f.count(QStringLiteral("Haut"), 1) + f.count(QStringLiteral("Haut"), 2), whole + 2);
    }
}

TEST(LayoutIterations, AVerticalKeptTogetherIterationStaysSideBySide)
{
    ListReport f(0, 100);
    const int room = f.pageRoom();
    // Room for the box and half of one more row of it.
    const int spacer = room - 150;
    f.field(QStringLiteral("Espace"), f.body, QRect(10, 0, 80, spacer));
    f.lines->SetBounds(f.lines->Left(), spacer, 600, 100);
    f.lines->SetFixed(true);
    f.lines->SetVertical(true);
    f.lines->SetOccurrenceSize(200);
    f.lines->SetBounds(f.lines->Left(), spacer, 600, 100);
    ASSERT_EQ(f.lines->GetMaxOccurrencesPerPage(), 3);
    f.lines->SetKeepTogether(true);
    f.field(QStringLiteral("Colonne"), f.lines, QRect(10, 5, 80, 20));
    f.setRows(3);
    EXPECT_EQ(f.generate(), 1);
    ASSERT_EQ(f.count(QStringLiteral("Colonne"), 1), 3);
    const QList<PlacedField> placed = f.onPage(1);
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(placed[1 + column].top, f.yToDevice(f.print->Geometry().TopWaste + spacer + 5)) << column;
        EXPECT_EQ(placed[1 + column].left, f.xToDevice(f.print->Geometry().LeftWaste + f.lines->Left() + 10 + 200 * column)) << column;
    }
}

TEST(LayoutIterations, AnOccurrenceTallerThanThePageEndsOnLaterPages)
{
    for (bool keepTogether : {false, true}) {
        ListReport f(10, 2000);
        f.lines->SetKeepTogether(keepTogether);
        for (int i = 0; i < 4; ++i)
            f.field(QStringLiteral("Partie%1").arg(i), f.lines, QRect(10, 5 + 600 * i, 80, 20));
        f.field(QStringLiteral("Total"), f.body, QRect(10, 2020, 80, 20));
        f.setRows(2);
        f.generate();
        EXPECT_TRUE(f.ended) << keepTogether;
        // Every item once, in order.
        QStringList names;
        for (const PlacedField &p : f.fields)
            names << p.name;
        EXPECT_EQ(names, (QStringList{"Partie0", "Partie1", "Partie2", "Partie3", "Partie0", "Partie1", "Partie2",
                                      "Partie3", "Total"}))
            << keepTogether;
    }
}

// A 40-high header group repeated at the top of each page of the list.
static void addRepeatedHeader(ListReport &f)
{
    auto *header = new TRGGroup(&f.builder.form());
    header->SetName(QStringLiteral("Entete"));
    header->SetParent(f.lines);
    header->SetGroupType(rggtHighGroup);
    header->SetOption(true);
    header->SetBounds(0, 0, f.lines->Width(), 40);
    f.field(QStringLiteral("Titre"), header, QRect(10, 5, 80, 20));
}

// The header group repeated at the top of each page leaves less room than
// a kept-together occurrence needs: the occurrence is split there rather
// than sent to every next page.
TEST(LayoutIterations, AnOccurrenceTallerThanTheRoomUnderARepeatedHeaderEnds)
{
    ListReport f(10, 1);
    const int room = f.pageRoom();
    addRepeatedHeader(f);
    // The occurrence under the header: room - 20, taller than what the
    // header leaves.
    const int tall = room - 20;
    f.lines->SetBounds(f.lines->Left(), 10, f.lines->Width(), 40 + tall);
    f.lines->SetKeepTogether(true);
    f.field(QStringLiteral("Debut"), f.lines, QRect(10, 45, 80, 20));
    f.field(QStringLiteral("Fin"), f.lines, QRect(10, 40 + tall - 25, 80, 20));
    f.setRows(3);
    f.generate();
    EXPECT_TRUE(f.ended);
    QStringList names;
    for (const PlacedField &p : f.fields)
        if (p.name != QLatin1String("Titre"))
            names << p.name;
    EXPECT_EQ(names, (QStringList{"Debut", "Fin", "Debut", "Fin", "Debut", "Fin"}));
}

// The same repeated header over an image taller than the room it leaves:
// the image is placed, clipped, instead of waiting for every next page.
TEST(LayoutIterations, AnImageTallerThanTheRoomUnderARepeatedHeaderIsPlaced)
{
    ListReport f(10, 1);
    const int room = f.pageRoom();
    addRepeatedHeader(f);
    const int tall = room - 20;
    f.lines->SetBounds(f.lines->Left(), 10, f.lines->Width(), 40 + 30 + tall + 30);
    f.field(QStringLiteral("Debut"), f.lines, QRect(10, 45, 80, 20));
    auto *image = new TRGImage(&f.builder.form());
    image->SetName(QStringLiteral("Image"));
    image->SetParent(f.lines);
    image->SetAutoSize(false);
    image->SetBounds(10, 70, 200, tall);
    f.field(QStringLiteral("Fin"), f.lines, QRect(10, 70 + tall + 5, 80, 20));
    f.setRows(2);
    f.generate(TRGGenerateParams(), 12);
    EXPECT_TRUE(f.ended);
    QStringList names;
    for (const PlacedField &p : f.fields)
        if (p.name != QLatin1String("Titre"))
            names << p.name;
    EXPECT_EQ(names, (QStringList{"Debut", "Fin", "Debut", "Fin"}));
}

// On every page the rows start under the repeated header, never over it.
TEST(LayoutIterations, RowsAfterAPageBreakStartUnderTheRepeatedHeader)
{
    ListReport f(10, 60);
    addRepeatedHeader(f);
    // A break value that never changes: the header prints once, then
    // again at the top of each page.
    auto *header = static_cast<TRGGroup *>(f.builder.form().FindComponent(QStringLiteral("Entete")));
    header->SetCustomField(
        f.builder.addIterateField(QStringLiteral("Constante"), QStringLiteral("CONSTANTE"), rgdtAlphanumeric, f.lines));
    f.field(QStringLiteral("Ligne"), f.lines, QRect(10, 45, 80, 15));
    f.setRows(120);
    ASSERT_GE(f.generate(), 3);
    for (int page = 1; page <= 3; ++page) {
        int titleTop = -1;
        int firstRowTop = -1;
        for (const PlacedField &p : f.onPage(page)) {
            if (p.name == QLatin1String("Titre") && titleTop < 0)
                titleTop = p.top;
            if (p.name == QLatin1String("Ligne") && firstRowTop < 0)
                firstRowTop = p.top;
        }
        ASSERT_GE(titleTop, 0) << page;
        // The title sits 5 into the 40-high header.
        EXPECT_GE(firstRowTop - titleTop, f.yToDevice(f.print->Geometry().TopWaste + 35) - f.yToDevice(f.print->Geometry().TopWaste))
            << "page " << page;
    }
}

TEST(LayoutIterations, AFailureInsideAnOccurrenceStillRunsTheExitActions)
{
    ListReport f(10, 100);
    f.field(QStringLiteral("Ligne"), f.lines, QRect(10, 5, 80, 20));
    f.setRows(5);
    int seen = 0;
    f.host->OnNotifyFieldGenerated = [&seen](TRGInterfaceGenerating *, IRGPrint *, TComponent *, int, int) {
        if (++seen == 3)
            throw ERGReportError(QStringLiteral("échec de l'hôte"));
    };
    EXPECT_THROW(f.generate(), ERGReportError);
    EXPECT_TRUE(f.print->Aborted);
    // The iteration's exit put the completed part of the form at its bottom.
    EXPECT_EQ(f.print->ProgressBottom, rgControlFormRect(f.lines).bottom());
}

TEST(LayoutIterations, AStyleTheHostCannotGiveIsDropped)
{
    ListReport f(10, 100);
    f.field(QStringLiteral("Ligne"), f.lines, QRect(10, 5, 80, 20));
    f.setRows(1);
    f.host->setStyleIds(QStringLiteral("LIGNES"), {QStringLiteral("Inconnu")});
    f.generate();
    EXPECT_EQ(f.placements(), QStringList{"Ligne@1"});
    EXPECT_TRUE(f.lines->OccurrenceGraphicStyleId().isEmpty());
}

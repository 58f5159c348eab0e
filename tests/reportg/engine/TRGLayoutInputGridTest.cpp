// Arrays generated for editing: one input grid per array, recorded as an
// editable area over its table, empty rows offered up to the maximum.
#include "support/LayoutFixture.h"

#include "fixtures/reportg/StoredField.h"
#include "platform/data/TField.h"
#include "reportg/engine/TRGLayoutArrays.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGArrayField.h"

#include <gtest/gtest.h>

using layouttest::LayoutFixture;

namespace {

// Three text cells side by side at `top` of a body `height` high; the host
// gives `rows` rows.
struct InputArray
{
    // The callback installed here captures `this`, so an InputArray has to stay where it was
    // built: a copy or a move would leave the host calling into the old object. The defaults put
    // the array's line at 20 in a body of 400, far from the page end.
    InputArray(int rows, int bodyHeight = 400, int top = 20) : rows(rows)
    {
        body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), bodyHeight);
        for (int i = 0; i < 3; ++i) {
            auto *field = rgfixtures::storedField<TRGArrayField>(&f.builder.form(), QStringLiteral("C%1").arg(i),
                                                                 QStringLiteral("COL%1").arg(i), rgdtAlphanumeric);
            auto *cell = new TRGFieldArray(&f.builder.form());
            cell->SetName(QStringLiteral("Cellule%1").arg(i));
            cell->SetParent(body);
            cell->SetAutoSize(false);
            // Cells are 60 wide at a step of 70, so they start at 10, 80 and 150 with 10 between
            // neighbours.
            cell->SetBounds(10 + 70 * i, top, 60, 16);
            cell->SetCustomField(field);
            cell->GetArrayProperty()->SetNoGap(true);
            cells << cell;
        }
        // Rows are asked for by number from 1. With `rows` at 2, n = 1 and 2 are accepted and n =
        // 3 is refused. The columns are filled even on a refused call, so a value such as r3c0
        // turning up in the table would show that the refusal was ignored.
        f.host->OnNeedArray = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
            result = int(n) <= this->rows;
            for (int i = 0; i < 3; ++i)
                f.host->setUnique(QStringLiteral("COL%1").arg(i), QStringLiteral("r%1c%2").arg(n).arg(i));
        };
    }
    // Replaces any earlier print, so tables and page infos taken from a previous run must not be
    // used afterwards.
    int generate()
    {
        f.builder.report().SetShownInPreview(true);
        f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams(), 1);
        f.print->Start(0);
        // The limit of 5 pages ends the run even if a grid were put off from page to page for
        // ever.
        while (!f.print->IsGenerationDone() && f.print->PageCount < 5)
            if (f.print->GeneratePage() == 0)
                break;
        return f.print->PageCount;
    }
    // The grid areas of page n (from 1).
    std::vector<TRGComponentInfo *> grids(int page) const
    {
        std::vector<TRGComponentInfo *> result;
        // Pages count from 1 for the callers, while the page infos are indexed from 0; the page
        // must already have been generated.
        TRGComponentInfos &infos = f.print->GetPageInfos()->Items(page - 1)->ComponentInfos();
        for (int i = 0; i < infos.Count(); ++i)
            if (infos.Items(i)->DataObject)
                result.push_back(infos.Items(i));
        return result;
    }
    // Needs a started print that has recorded its array; the reference lasts no longer than that
    // print.
    TKDMemTable &table() const { return *f.print->Arrays()->Items.at(0)->Table; }

    LayoutFixture f;
    int rows;
    TRGStructure *body = nullptr;
    QList<TRGFieldArray *> cells;
};

// The room of a page for a body alone, design pixels.
int bodyRoom()
{
    // A separate fixture does the measuring, so its body does not end up in the report under test.
    LayoutFixture probe;
    probe.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 100);
    return probe.pageRoom();
}

TEST(TRGLayoutInputGrid, EmptyRowsOfferedUpToTheMaximum)
{
    InputArray a(2);
    // Settings for the whole array go on its first cell. With 2 rows from the host and a maximum
    // of 5, three empty rows are expected.
    a.cells[0]->GetArrayProperty()->SetMaxOccurrence(5);
    a.generate();
    ASSERT_EQ(a.grids(1).size(), 1u);
    EXPECT_EQ(a.grids(1)[0]->DataObject, static_cast<void *>(&a.table()));
    EXPECT_EQ(a.grids(1)[0]->Editable, 1);
    TKDMemTable &table = a.table();
    ASSERT_EQ(table.RecordCount(), 5);
    table.First();
    QStringList numbers;
    QStringList first;
    while (!table.Eof()) {
        // Field 0 carries the row number and the cells follow from field 1, so cell i is read from
        // field i + 1.
        numbers << table.Fields(0)->AsString();
        first << table.Fields(1)->AsString();
        table.Next();
    }
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(first, QStringList({"r1c0", "r2c0", "", "", ""}));
    EXPECT_EQ(a.f.print->Arrays()->Items.at(0)->Copy->RecordCount(), 5) << "the copy holds the same rows";
    // The row number column's name ends with the array's place in the print's list, here 0 for the
    // only array.
    EXPECT_EQ(rgArrayIndexOfRowColumn(table.Fields(0)->FieldName()), 0);
}

TEST(TRGLayoutInputGrid, NoRowCanBeAdded)
{
    InputArray a(2);
    a.generate();
    TKDMemTable &table = a.table();
    const int before = table.RecordCount();
    // Append is expected to do nothing: the table stays in browse state instead of entering
    // insertion.
    table.Append();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), before);
}

TEST(TRGLayoutInputGrid, FieldsUnderTheGridShowBlanks)
{
    InputArray a(2);
    a.generate();
    // After the run each field holds a single space, not the last text the host supplied.
    for (TRGFieldArray *cell : a.cells)
        EXPECT_EQ(cell->CustomField()->Value().text(), QStringLiteral(" ")) << cell->Name().toStdString();
}

TEST(TRGLayoutInputGrid, GridThatDoesNotFitStartsTheNextPage)
{
    const int room = bodyRoom();
    // The array's line near the bottom: three grid rows and titles need
    // more than what is left under it.
    InputArray a(2, room, room - 40);
    a.cells[0]->GetArrayProperty()->SetMaxDisplayOccurrence(3);
    // Fatal on purpose, since reading the grids of page 2 needs that page to exist.
    ASSERT_GE(a.generate(), 2);
    EXPECT_TRUE(a.grids(1).empty());
    ASSERT_EQ(a.grids(2).size(), 1u);
    EXPECT_EQ(a.grids(2)[0]->DataObject, static_cast<void *>(&a.table()));
}

TEST(TRGLayoutInputGrid, AGridGoingOnOnTheNextPageKeepsItsColumns)
{
    // The grid is deferred from page 1 to page 2 (as above). The last
    // column has no title: it is named by its place in the walk, which a
    // hundred labels above the array make wider than its narrow cell.
    const struct
    {
        const char *name;
        int widenFirstBy;
    } cases[] = {
        {"controls as they were", 0},
        {"first control widened between pages", 90},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int room = bodyRoom();
        InputArray a(2, room, room - 40);
        // The labels are 2 by 2 at the very top, side by side from 0 to 200, so they raise the
        // count of controls without reaching the array's line.
        for (int i = 0; i < 100; ++i) {
            auto *label = new TRGField(&a.f.builder.form());
            label->SetName(QStringLiteral("Etiquette%1").arg(i));
            label->SetParent(a.body);
            label->SetAutoSize(false);
            label->SetBounds(2 * i, 0, 2, 2);
            label->SetFixedText(QStringLiteral("."));
        }
        a.cells[0]->GetArrayProperty()->SetTitle(QStringLiteral("N"));
        a.cells[0]->GetArrayProperty()->SetMaxDisplayOccurrence(3);
        a.cells[1]->GetArrayProperty()->SetTitle(QStringLiteral("Montant hors taxes du mois"));
        a.cells[2]->SetWidth(10);
        a.f.builder.report().SetShownInPreview(true);
        a.f.print = std::make_unique<TRGPrint>(&a.f.builder.report(), TRGGenerateParams(), 1);
        a.f.print->Start(0);
        // Pages are generated one at a time here, because the state has to be read and a control
        // changed between the two.
        ASSERT_NE(a.f.print->GeneratePage(), 0);
        ASSERT_TRUE(a.grids(1).empty()) << "the grid goes on on page 2";
        std::vector<int> widths;
        for (TRGFieldArray *cell : a.cells)
            widths.push_back(cell->GetArrayProperty()->PageState.ColumnWidth);
        // The short title N fits in the cell, so this column keeps the cell's own 60.
        ASSERT_EQ(widths[0], 60);
        ASSERT_GT(widths[1], 60) << "a long title widens its column";
        ASSERT_GT(widths[2], 15) << "the untitled column's width comes from its name";
        // A copy, because the next page may rewrite the state in place; `next` below is a
        // reference to that same state.
        const TRGArrayPageState first = a.cells[0]->GetArrayProperty()->PageState;
        QStringList labels;
        for (int i = 1; i < a.table().FieldCount(); ++i)
            labels << a.table().Fields(i)->DisplayLabel();

        // Goes from 60 to 150 in the second case. Only this column may follow: the others must
        // keep the widths worked out on page 1, and the whole grid grows by exactly 90.
        if (c.widenFirstBy > 0)
            a.cells[0]->SetWidth(widths[0] + c.widenFirstBy);
        ASSERT_NE(a.f.print->GeneratePage(), 0);
        ASSERT_EQ(a.grids(2).size(), 1u);
        const TRGArrayPageState &next = a.cells[0]->GetArrayProperty()->PageState;
        std::vector<int> expected = widths;
        expected[0] += c.widenFirstBy;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(a.cells[int(i)]->GetArrayProperty()->PageState.ColumnWidth, expected[i]) << "column " << i;
        EXPECT_EQ(next.GridWidth, first.GridWidth + c.widenFirstBy);
        EXPECT_EQ(a.grids(2)[0]->Width, next.GridWidth);
        EXPECT_EQ(next.GridRowHeight, first.GridRowHeight);
        EXPECT_EQ(next.TitleHeight, first.TitleHeight);
        QStringList labelsAfter;
        for (int i = 1; i < a.table().FieldCount(); ++i)
            labelsAfter << a.table().Fields(i)->DisplayLabel();
        // The untitled column must keep the name it got on page 1, even though its place in the
        // walk could be counted afresh on page 2.
        EXPECT_EQ(labelsAfter, labels);
    }
}

TEST(TRGLayoutInputGrid, ArrayIndexFromTheRowColumn)
{
    // The index is the number after the last underscore, so A_B_12 gives 12. No underscore,
    // nothing after it, or something other than a plain number gives -1.
    const struct
    {
        const char *name;
        int expected;
    } cases[] = {{"Cellule_0", 0}, {"A_B_12", 12}, {"Cellule", -1}, {"Cellule_", -1}, {"Cellule_x", -1},
                 {"Cellule_-1", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(rgArrayIndexOfRowColumn(QString::fromLatin1(c.name)), c.expected) << c.name;
}

} // namespace

// Arrays generated for editing: one input grid per array, recorded as an
// editable area over its table, empty rows offered up to the maximum.
#include "support/LayoutFixture.h"

#include "fixtures/reportg/StoredField.h"
#include "platform/data/TField.h"
#include "reportg/engine/TRGLayoutArrays.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPageInfos.h"
#include "reportg/model/controls/TRGArrayProperty.h"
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
            cell->SetBounds(10 + 70 * i, top, 60, 16);
            cell->SetCustomField(field);
            cell->GetArrayProperty()->SetNoGap(true);
            cells << cell;
        }
        f.host->OnNeedArray = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
            result = int(n) <= this->rows;
            for (int i = 0; i < 3; ++i)
                f.host->setUnique(QStringLiteral("COL%1").arg(i), QStringLiteral("r%1c%2").arg(n).arg(i));
        };
    }
    int generate()
    {
        f.builder.report().SetShownInPreview(true);
        f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams(), 1);
        f.print->Start(0);
        while (!f.print->IsGenerationDone() && f.print->PageCount < 5)
            if (f.print->GeneratePage() == 0)
                break;
        return f.print->PageCount;
    }
    // The grid areas of page n (from 1).
    std::vector<TRGComponentInfo *> grids(int page) const
    {
        std::vector<TRGComponentInfo *> result;
        TRGComponentInfos &infos = f.print->GetPageInfos()->Items(page - 1)->ComponentInfos();
        for (int i = 0; i < infos.Count(); ++i)
            if (infos.Items(i)->DataObject)
                result.push_back(infos.Items(i));
        return result;
    }
    TKDMemTable &table() const { return *f.print->Arrays()->Items.at(0)->Table; }

    LayoutFixture f;
    int rows;
    TRGStructure *body = nullptr;
    QList<TRGFieldArray *> cells;
};

// The room of a page for a body alone, design pixels.
int bodyRoom()
{
    LayoutFixture probe;
    probe.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 100);
    return probe.pageRoom();
}

TEST(TRGLayoutInputGrid, EmptyRowsOfferedUpToTheMaximum)
{
    InputArray a(2);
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
        numbers << table.Fields(0)->AsString();
        first << table.Fields(1)->AsString();
        table.Next();
    }
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(first, QStringList({"r1c0", "r2c0", "", "", ""}));
    EXPECT_EQ(a.f.print->Arrays()->Items.at(0)->Copy->RecordCount(), 5) << "the copy holds the same rows";
    EXPECT_EQ(rgArrayIndexOfRowColumn(table.Fields(0)->FieldName()), 0);
}

TEST(TRGLayoutInputGrid, NoRowCanBeAdded)
{
    InputArray a(2);
    a.generate();
    TKDMemTable &table = a.table();
    const int before = table.RecordCount();
    table.Append();
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), before);
}

TEST(TRGLayoutInputGrid, FieldsUnderTheGridShowBlanks)
{
    InputArray a(2);
    a.generate();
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
    ASSERT_GE(a.generate(), 2);
    EXPECT_TRUE(a.grids(1).empty());
    ASSERT_EQ(a.grids(2).size(), 1u);
    EXPECT_EQ(a.grids(2)[0]->DataObject, static_cast<void *>(&a.table()));
}

TEST(TRGLayoutInputGrid, ArrayIndexFromTheRowColumn)
{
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

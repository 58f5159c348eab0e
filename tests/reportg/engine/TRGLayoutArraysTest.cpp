// Array fields printed row under row from their memory tables.
#include "support/LayoutFixture.h"

#include "fixtures/reportg/StoredField.h"
#include "platform/data/TField.h"
#include "platform/data/TFieldDefs.h"
#include "reportg/engine/TRGLayoutArrays.h"
#include "reportg/model/TRGArrayField.h"
#include "reportg/model/TRGArrayProperty.h"
#include "reportg/model/TRGFieldArray.h"
#include "reportg/model/TRGReport.h"
#include "reportg/model/TRGStructure.h"

#include <gtest/gtest.h>

using layouttest::LayoutFixture;

namespace {

// A body with an array line at y 20 and a field Dessous at y 60; the host
// gives `rows` rows whose VAL is 10, 20, ...
struct ArrayLine
{
    explicit ArrayLine(int rows) : rows(rows)
    {
        body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
        value = rgfixtures::storedField<TRGArrayField>(&f.builder.form(), QStringLiteral("N"), QStringLiteral("VAL"),
                                                       rgdtNumeric);
        cell = addCell(QStringLiteral("Cellule"), value, 10);
        f.builder.addFieldControl(QStringLiteral("Dessous"), nullptr, body, QRect(10, 60, 80, 20));
        f.host->OnNeedArray = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
            asked << int(n);
            result = int(n) <= this->rows;
            f.host->setUnique(QStringLiteral("VAL"), QString::number(10 * n));
        };
        f.host->OnNotifyFieldGenerated = [this, placed = f.host->OnNotifyFieldGenerated](
                                             TRGInterfaceGenerating *sender, IRGPrint *print, TComponent *component,
                                             int left, int top) {
            placed(sender, print, component, left, top);
            if (auto *control = dynamic_cast<TRGField *>(component); control && control->CustomField())
                shown << QString::number(double(control->CustomField()->GetAsNumeric()));
        };
    }
    TRGFieldArray *addCell(const QString &name, TRGCustomField *field, int left)
    {
        auto *control = new TRGFieldArray(&f.builder.form());
        control->SetName(name);
        control->SetParent(body);
        control->SetBounds(left, 20, 60, 20);
        control->SetCustomField(field);
        return control;
    }
    int generate()
    {
        f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams());
        auto owned = std::make_unique<TRGLayoutControls>();
        layout = owned.get();
        f.print->SetLayoutControls(std::move(owned));
        f.print->Start(0);
        while (!f.print->IsGenerationDone() && f.print->PageCount < 10)
            if (f.print->GeneratePage() == 0)
                break;
        return f.print->PageCount;
    }
    int top(const QString &name) const
    {
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name)
                return field.top;
        return -1;
    }
    TKDMemTable &table() const { return *layout->m_arrays->Items.at(0)->Table; }

    LayoutFixture f;
    int rows;
    TRGStructure *body = nullptr;
    TRGCustomField *value = nullptr;
    TRGFieldArray *cell = nullptr;
    TRGLayoutControls *layout = nullptr;
    QList<int> asked;
    QStringList shown;
};

TEST(Arrays, AMaximumOfFiveKeepsFiveRowsOfEight)
{
    ArrayLine a(8);
    a.cell->GetArrayProperty()->SetMaxOccurrence(5);
    a.generate();
    EXPECT_EQ(a.shown, (QStringList{"10", "20", "30", "40", "50"}));
    EXPECT_EQ(a.asked, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a.table().RecordCount(), 5);
    QList<int> tops;
    for (const layouttest::PlacedField &field : a.f.fields)
        if (field.name == QStringLiteral("Cellule"))
            tops << field.top;
    ASSERT_EQ(tops.size(), 5);
    const int rowHeight = std::max(a.cell->Height(), a.cell->LineHeight());
    EXPECT_NEAR(tops[1] - tops[0], a.f.yToDevice(rowHeight), 1) << "one row height apart";
}

TEST(Arrays, RowsPushTheLinesBelowUnlessTheHeightIsFixed)
{
    ArrayLine pushed(4);
    pushed.generate();
    ArrayLine fixed(4);
    fixed.cell->GetArrayProperty()->SetHeightFixed(true);
    fixed.generate();
    const int rowHeight = std::max(pushed.cell->Height(), pushed.cell->LineHeight());
    EXPECT_NEAR(pushed.top(QStringLiteral("Dessous")) - fixed.top(QStringLiteral("Dessous")),
                pushed.f.yToDevice(4 * rowHeight), 1);
    EXPECT_EQ(fixed.shown.size(), 4);
}

TEST(Arrays, ColumnsAreNamedAfterTheFieldsAndTyped)
{
    ArrayLine a(2);
    // The same field twice, then one of each type.
    a.addCell(QStringLiteral("Bis"), a.value, 80);
    const struct
    {
        const char *name;
        TRGDataType type;
        int size;
        TFieldType expected;
    } kinds[] = {{"Libelle", rgdtAlphanumeric, 12, ftString}, {"Note", rgdtAlphanumeric, 0, ftMemo},
                 {"Jour", rgdtDateTime, 0, ftDateTime},       {"Montant", rgdtCurrency, 0, ftCurrency}};
    int left = 150;
    for (const auto &k : kinds) {
        auto *field = rgfixtures::storedField<TRGArrayField>(&a.f.builder.form(), QString::fromLatin1(k.name),
                                                             QString::fromLatin1(k.name).toUpper(), k.type);
        field->SetSize(k.size);
        a.addCell(QStringLiteral("C%1").arg(left), field, left);
        left += 70;
    }
    a.generate();
    TKDMemTable &table = a.table();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Cellule_0"))->DataType(), ftFloat) << "the row number";
    EXPECT_EQ(table.FieldByName(QStringLiteral("N"))->DataType(), ftFloat);
    EXPECT_EQ(table.FieldByName(QStringLiteral("N_0"))->DataType(), ftFloat);
    for (const auto &k : kinds)
        EXPECT_EQ(table.FieldByName(QString::fromLatin1(k.name))->DataType(), k.expected) << k.name;
    table.First();
    EXPECT_EQ(table.FieldByName(QStringLiteral("N_0"))->AsFloat(), 10.0);
}

TEST(Arrays, AnArrayControlWithoutFieldPrintsAsAPlainField)
{
    ArrayLine a(3);
    a.cell->SetCustomField(nullptr);
    EXPECT_NO_THROW(a.generate());
    EXPECT_TRUE(a.asked.isEmpty());
    EXPECT_GE(a.top(QStringLiteral("Cellule")), 0);
}

} // namespace

// The table grid printing builds: three columns (a text, a number, a
// Boolean) under yellow titles, with lines between the columns only, the
// 2-pixel foot closing the table and the borders, in the template's empty
// Body. Every number below is worked out by hand from 7-pixel letters and
// 16-pixel lines.
#include "TableBuildFixture.h"

#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/fields/TRGIterateField.h"

using namespace rtbuild;

namespace {

struct FieldPlace
{
    int left;
    int top;
    int width;
    QString text;
    TAlignment alignment;
};

std::vector<FieldPlace> placesOf(const std::vector<TRGField *> &fields)
{
    std::vector<FieldPlace> places;
    for (TRGField *f : fields)
        places.push_back({f->Left(), f->Top(), f->Width(), f->FixedText(), f->Alignment()});
    return places;
}

void expectPlaces(const std::vector<TRGField *> &fields, const std::vector<FieldPlace> &expected)
{
    const std::vector<FieldPlace> places = placesOf(fields);
    ASSERT_EQ(places.size(), expected.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(places[i].left, expected[i].left);
        EXPECT_EQ(places[i].top, expected[i].top);
        EXPECT_EQ(places[i].width, expected[i].width);
        EXPECT_EQ(places[i].text, expected[i].text);
        EXPECT_EQ(places[i].alignment, expected[i].alignment);
    }
}

TEST_F(TableBuild, GridPrintingSettingsOnThreeColumns)
{
    gridColumns();
    build();

    // The empty Body gives way to the table: 22 titles + 22 row + 2 foot.
    EXPECT_EQ(report->Body()->Top(), 130);
    EXPECT_EQ(report->Body()->Height(), 46);
    EXPECT_EQ(report->LowPage()->Top(), 176);
    EXPECT_EQ(report->LowDocument()->Top(), 216);
    ASSERT_NE(iteration, nullptr);
    EXPECT_EQ(iteration->Parent(), report->Body());
    EXPECT_EQ(iteration->Top(), 0);
    EXPECT_EQ(iteration->Height(), 46);
    EXPECT_EQ(iteration->IterationName(), QStringLiteral("Iteration1"));

    const std::vector<Shape> expected = {
        rectangle(131, 0, 155, 21), // title band, one pixel past the right border
        vertical(132, 70, 20),      // title lines after "Code" and "Montant", none after the last
        vertical(132, 126, 20),
        vertical(152, 70, 22), // row lines
        vertical(152, 126, 22),
        horizontal(175, 0, 154), // the closing foot's line
        vertical(131, 0, 45),    // borders down to the Body's bottom
        vertical(131, 154, 45),
    };
    EXPECT_EQ(shapesOf(*form), expected);
    EXPECT_EQ(shapesOf(*form).front().kind, 'R');
    EXPECT_EQ(componentsOf<TRGShape>(*form).front()->Brush()->Color(), clYellow);

    // Titles fitted to their column: "Actif" needs 35 + 6 > 28 pixels.
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GroupType(), rggtHighGroup);
    EXPECT_EQ(header->Height(), 22);
    EXPECT_TRUE(header->Option());
    ASSERT_NE(header->CustomField(), nullptr);
    EXPECT_EQ(header->CustomField()->ApplicationName(), QStringLiteral("Iteration1"));
    expectPlaces(controlsIn<TRGField>(*header), {{3, 3, 64, QStringLiteral("Code"), taLeftJustify},
                                                 {73, 3, 50, QStringLiteral("Montant"), taLeftJustify},
                                                 {129, 3, 22, QStringLiteral("Act"), taLeftJustify}});

    // Values 22 + (22 - 16 - 6) + 3 = 25 down the iteration; the number on
    // the right; the Boolean a check box centred: 126 + (28 - 13) div 2 + 1.
    const std::vector<TRGField *> values = controlsIn<TRGField>(*iteration);
    expectPlaces(values, {{3, 25, 64, QString(), taLeftJustify}, {73, 25, 50, QString(), taRightJustify}});
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0]->CustomField()->ApplicationName(), QStringLiteral("CODE"));
    EXPECT_EQ(values[1]->CustomField()->ApplicationName(), QStringLiteral("MONTANT"));
    EXPECT_EQ(values[1]->DisplayFormat(), QStringLiteral("# ##0,00"));
    EXPECT_TRUE(values[0]->ExportAllLines());
    const std::vector<TRGCheckBox *> boxes = controlsIn<TRGCheckBox>(*iteration);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Left(), 134);
    EXPECT_EQ(boxes[0]->Top(), 25);
    EXPECT_EQ(boxes[0]->CustomField()->ApplicationName(), QStringLiteral("ACTIF"));
    EXPECT_EQ(boxes[0]->CustomField()->DataType(), rgdtNumeric);

    const std::vector<TRGGroup *> groups = controlsIn<TRGGroup>(*iteration);
    ASSERT_EQ(groups.size(), 2u);
    TRGGroup *foot = groups[1];
    EXPECT_EQ(foot->GroupType(), rggtLowGroup);
    EXPECT_EQ(foot->Height(), 2);
    EXPECT_EQ(foot->Top(), 44);
    EXPECT_TRUE(foot->Option());
    EXPECT_EQ(foot->LowMode(), rglmMobile);
    EXPECT_EQ(foot->CustomField(), header->CustomField());
}

TEST_F(TableBuild, CheckBoxLeftForEachAlignment)
{
    struct Case
    {
        TRTFieldAlignment alignment;
        int left;
        const char *why;
    };
    // The Boolean is the third column: x = 126, 28 pixels wide.
    const Case cases[] = {
        {rtfaDefault, 130, "x + 3 + 1"},
        {rtfaLeftJustify, 130, "x + 3 + 1"},
        {rtfaCenter, 134, "x + (28 - 13) div 2 + 1"},
        {rtfaRightJustify, 139, "x + 28 - 16 + 1"},
    };
    gridColumns();
    for (const Case &c : cases) {
        actif->SetFieldAlignment(c.alignment);
        build();
        const std::vector<TRGCheckBox *> boxes = controlsIn<TRGCheckBox>(*iteration);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->Left(), c.left) << c.why;
    }
}

} // namespace

namespace {

TEST_F(TableBuild, IterateFieldsAreDescribedByTheFindAnswers)
{
    // Names as a grid gives them, in any letter case.
    TRTBuilderTableData *montant = column("Montant", "Montant", 8, rtdtNumeric);
    montant->SetSize(12);
    montant->SetDisplayFormat(QStringLiteral("# ##0,00"));
    TRTBuilderTableData *jour = column("jour", "Jour", 10, rtdtDateTime);
    jour->SetSize(10);
    jour->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    TRTBuilderTableData *libelle = column("LIBELLE", "Libellé", 20);
    libelle->SetSize(30);
    group(montant, "Montant :");
    build();

    struct Expected
    {
        const char *name;
        TRGDataType type;
        std::uint32_t size;
        const char *format;
    };
    const Expected expected[] = {
        {"Iteration1", rgdtAlphanumeric, 0, ""},
        {"Montant", rgdtNumeric, 12, "# ##0,00"},
        {"jour", rgdtDateTime, 10, "dd/mm/yyyy"},
        {"LIBELLE", rgdtAlphanumeric, 30, ""},
    };
    // One field per name: the group's break is the column's own value.
    const std::vector<TRGIterateField *> fields = componentsOf<TRGIterateField>(*form);
    ASSERT_EQ(fields.size(), std::size(expected));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields[i]->ApplicationName(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(fields[i]->Iteration(), iteration);
        EXPECT_EQ(fields[i]->DataType(), expected[i].type);
        EXPECT_EQ(fields[i]->Size(), expected[i].size);
        EXPECT_EQ(fields[i]->GetDisplayFormat(), QString::fromUtf8(expected[i].format));
    }
    EXPECT_EQ(controlsIn<TRGGroup>(*iteration).at(1)->CustomField(), fields[1]);
}

} // namespace

namespace {

TEST_F(TableBuild, TakeBackReservesTwentyPixelsAtTheTableTop)
{
    gridColumns();
    group(code, "Code :");
    builder->SetHighPageTakeBackSortField(true);
    build();

    // Take-back 20 + titles 22 + head 22 + row 22 + foot 2 = 88 from 130;
    // the table's first row under the take-back: 130 + 20 + 1.
    EXPECT_EQ(report->Body()->Height(), 88);
    EXPECT_EQ(header->Height(), 42);
    const std::vector<Shape> expected = {
        rectangle(151, 0, 155, 21), vertical(152, 70, 20),  vertical(152, 126, 20), vertical(194, 70, 22),
        vertical(194, 126, 22),     horizontal(217, 0, 154), vertical(151, 0, 67),  vertical(151, 154, 67),
    };
    EXPECT_EQ(shapesOf(*form), expected);
    const std::vector<TRGField *> fields = controlsIn<TRGField>(*header);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0]->Top(), 23);
    // The path and the last break value at the band's top, from page 2.
    EXPECT_EQ(fields[3]->FixedText(), QStringLiteral("Code :"));
    EXPECT_EQ(fields[3]->Left(), 3);
    EXPECT_EQ(fields[3]->Top(), 3);
    EXPECT_EQ(fields[4]->Left(), 3 + fields[3]->Width() + 3);
    EXPECT_EQ(fields[4]->CustomField()->ApplicationName(), QStringLiteral("CODE"));
    EXPECT_EQ(controlsIn<TRGGroup>(*iteration).at(1)->Top(), 42);
    EXPECT_EQ(controlsIn<TRGField>(*iteration).at(0)->Top(), 67);
}

TEST_F(TableBuild, ColumnOfNoWidthGetsFieldsOfNoWidth)
{
    gridColumns();
    TRTBuilderTableData *empty = column("VIDE", "Vide", 0);
    empty->SetUnderTitle(QStringLiteral("Rien"));
    build();
    // 70 + 56 + 28 + 0: the last column adds nothing; its fields would be
    // 0 - 6 wide.
    const std::vector<TRGField *> titles = controlsIn<TRGField>(*header);
    ASSERT_EQ(titles.size(), 5u);
    EXPECT_EQ(titles[3]->Width(), 0);
    EXPECT_EQ(titles[3]->FixedText(), QStringLiteral(" "));
    EXPECT_EQ(titles[4]->Width(), 0);
    const std::vector<TRGField *> values = controlsIn<TRGField>(*iteration);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[2]->Left(), 157);
    EXPECT_EQ(values[2]->Width(), 0);
    EXPECT_EQ(shapesOf(*form).back(), vertical(131, 154, 67));
}

} // namespace

namespace {

TEST_F(TableBuild, GreyRowUnderTheValuesAndALineBetweenRecords)
{
    gridColumns();
    builder->SetGrayedLines(true);
    builder->SetLineBetweenRecords(true);
    build();
    const std::vector<Shape> expected = {
        rectangle(131, 0, 155, 21), vertical(132, 70, 20), vertical(132, 126, 20),
        rectangle(152, 0, 155, 22), // the row's background, first: the lines go over it
        vertical(152, 70, 22),      vertical(152, 126, 22),
        horizontal(173, 0, 154), // under the row
        horizontal(175, 0, 154),    vertical(131, 0, 45),   vertical(131, 154, 45),
    };
    EXPECT_EQ(shapesOf(*form), expected);
    const TRGShape *row = componentsOf<TRGShape>(*form).at(1);
    EXPECT_EQ(row->Brush()->Color(), RGB(230, 230, 230));
    EXPECT_EQ(row->Pen()->Style(), psClear);
}

} // namespace

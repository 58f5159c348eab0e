// Group heads and feet, the document foot and the table foot of a built
// table: where each band lies in the iteration, what it breaks on, its
// colour, its lines and its caption with the break value beside it.
#include "TableBuildFixture.h"

#include "reportg/model/fields/TRGIterateField.h"

using namespace rtbuild;

namespace {

TRGGroup *groupAt(const TRGIteration &iteration, int top)
{
    for (TRGGroup *g : controlsIn<TRGGroup>(iteration))
        if (g->Top() == top)
            return g;
    return nullptr;
}

TEST_F(TableBuild, GroupBandsAndFeetFromTopToBottom)
{
    gridColumns();
    TRTBuilderGroup *head = group(code, "Code :");
    head->SetGroupColor(clSilver);
    head->SetHighLine(true);
    head->SetLowLine(true);
    TRTBuilderGroup *foot = group(montant, "Total", rtgtLowGroup);
    foot->SetLowMode(rtlmFixWhite);
    foot->SetHighLine(true);
    foot->SetLowLine(true);
    builder->SetLowDocCaption(QStringLiteral("Fin du document"));
    builder->SetLowTableColor(clAqua);
    builder->SetLowTableHighLine(true);
    builder->SetLowTableLowLine(true);
    build();

    // Titles 22, head 22, row 22, group foot 22, table foot 2, document
    // foot 22: 112 pixels from 130; the table's first row is 131.
    EXPECT_EQ(report->Body()->Height(), 112);
    const std::vector<Shape> expected = {
        rectangle(131, 0, 155, 21), vertical(132, 70, 20), vertical(132, 126, 20),
        // the head: its colour, its lines above and below
        rectangle(153, 0, 155, 21), horizontal(152, 0, 154), horizontal(173, 0, 154),
        vertical(174, 70, 22), vertical(174, 126, 22),
        // the document foot at the bottom
        rectangle(220, 0, 155, 21), horizontal(220, 0, 154), horizontal(241, 0, 154),
        // the table foot above it: its colour and the closing line
        rectangle(219, 0, 155, 1), horizontal(219, 0, 154),
        // the group foot above: its lines below and above
        horizontal(217, 0, 154), horizontal(196, 0, 154),
        vertical(131, 0, 111), vertical(131, 154, 111),
    };
    EXPECT_EQ(shapesOf(*form), expected);

    TRGGroup *headBand = groupAt(*iteration, 22);
    TRGGroup *footBand = groupAt(*iteration, 66);
    TRGGroup *tableFoot = groupAt(*iteration, 88);
    TRGGroup *documentFoot = groupAt(*iteration, 90);
    ASSERT_TRUE(headBand && footBand && tableFoot && documentFoot);
    EXPECT_EQ(headBand->GroupType(), rggtHighGroup);
    EXPECT_EQ(headBand->Height(), 22);
    EXPECT_EQ(headBand->CustomField()->ApplicationName(), QStringLiteral("CODE"));
    EXPECT_EQ(footBand->GroupType(), rggtLowGroup);
    EXPECT_EQ(footBand->LowMode(), rglmFixWhite);
    EXPECT_EQ(footBand->CustomField()->ApplicationName(), QStringLiteral("MONTANT"));
    // The table foot breaks with the last group above the rows.
    EXPECT_EQ(tableFoot->Height(), 2);
    EXPECT_TRUE(tableFoot->Option());
    EXPECT_EQ(tableFoot->CustomField(), headBand->CustomField());
    EXPECT_EQ(documentFoot->Height(), 22);
    EXPECT_EQ(documentFoot->LowMode(), rglmMobile);
    EXPECT_EQ(documentFoot->CustomField()->ApplicationName(), QStringLiteral("Iteration1"));

    for (TRGGroup *band : {headBand, footBand}) {
        const std::vector<TRGField *> fields = controlsIn<TRGField>(*band);
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[0]->Left(), 3);
        EXPECT_EQ(fields[0]->Top(), 3);
        EXPECT_GT(fields[0]->Width(), 0);
        EXPECT_EQ(fields[1]->Left(), 3 + fields[0]->Width() + 3);
        EXPECT_EQ(fields[1]->Top(), 3);
        EXPECT_EQ(fields[1]->CustomField(), band->CustomField());
    }
    EXPECT_EQ(controlsIn<TRGField>(*headBand)[0]->FixedText(), QStringLiteral("Code :"));
    EXPECT_EQ(controlsIn<TRGField>(*footBand)[0]->FixedText(), QStringLiteral("Total"));
    const std::vector<TRGField *> caption = controlsIn<TRGField>(*documentFoot);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0]->FixedText(), QStringLiteral("Fin du document"));
    EXPECT_EQ(caption[0]->Left(), 3);
    EXPECT_EQ(caption[0]->Width(), 148);
    EXPECT_TRUE(caption[0]->WordWrap());
}

TEST_F(TableBuild, GroupCaptionIndentedByItsMargin)
{
    gridColumns();
    TRTBuilderGroup *head = group(code, "Code :");
    head->SetMargin(1.0L); // 38 pixels
    builder->SetAlignment(rtaRightAlign);
    build();
    // Right-aligned: 756 - 154 = 602; the caption 602 + 38 + 3 in.
    const std::vector<TRGField *> fields = controlsIn<TRGField>(*groupAt(*iteration, 22));
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->Left(), 643);
    EXPECT_EQ(shapesOf(*form).front(), rectangle(131, 602, 155, 21));
}

} // namespace

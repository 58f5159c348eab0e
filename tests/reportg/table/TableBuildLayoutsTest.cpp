// The header and rows of the other layouts: titles shared by two columns
// over their under-titles, no titles at all, values stacked under a column
// beside their row labels, and the table title and description above the
// table. Numbers worked out by hand from 7-pixel letters, 16-pixel lines.
#include "TableBuildFixture.h"
#include "reportg/table/RTCreateTools.h"

using namespace rtbuild;

namespace {

struct Placed
{
    int left;
    int top;
    int width;
    QString text;
    bool operator==(const Placed &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Placed &p)
{
    return out << "(" << p.left << ", " << p.top << ", " << p.width << " \"" << p.text.toStdString() << "\")";
}

std::vector<Placed> fieldsIn(const TWinControl &parent)
{
    std::vector<Placed> placed;
    for (TRGField *f : controlsIn<TRGField>(parent))
        placed.push_back({f->Left(), f->Top(), f->Width(), f->FixedText()});
    return placed;
}

TEST_F(TableBuild, SharedTitleOverUnderTitles)
{
    builder->SetNoUserMessageOnColumWidthOver(true);
    TRTBuilderTableData *commandee = column("QTECDE", "Quantité", 6);
    commandee->SetUnderTitle(QStringLiteral("Cde"));
    TRTBuilderTableData *livree = column("QTELIV", "", 6);
    livree->SetPreviousTitle(true);
    livree->SetUnderTitle(QStringLiteral("Livrée"));
    column("PRIX", "Prix", 5);
    commandee->SetRightLine(true);
    livree->SetRightLine(true);
    build();

    // Titles 22 + under-titles 22, row 22, foot 2: 68 from 131 to 198.
    EXPECT_EQ(report->Body()->Height(), 68);
    const std::vector<Shape> expected = {
        rectangle(131, 0, 120, 43),
        horizontal(153, 0, 42), // under "Cde"
        vertical(153, 42, 20),  // the next column shares the title: the under-title row only
        horizontal(153, 42, 42),
        vertical(132, 84, 42), // the next column has its own title: the whole band
        vertical(174, 42, 22),
        vertical(174, 84, 22),
        horizontal(197, 0, 119),
        vertical(131, 0, 67),
        vertical(131, 119, 67),
    };
    EXPECT_EQ(shapesOf(*form), expected);
    // "Quantité" spans both columns (12 letters); "Livrée" is cut to fit 6.
    const std::vector<Placed> titles = {{3, 3, 78, QStringLiteral("Quantité")},
                                        {3, 25, 36, QStringLiteral("Cde")},
                                        {45, 25, 36, QStringLiteral("Livré")},
                                        {87, 3, 29, QStringLiteral("Prix")}};
    EXPECT_EQ(fieldsIn(*header), titles);
    const std::vector<Placed> values = {{3, 47, 36, QString()}, {45, 47, 36, QString()}, {87, 47, 29, QString()}};
    EXPECT_EQ(fieldsIn(*iteration), values);
}

TEST_F(TableBuild, WithoutTitlesOneLineOpensTheTable)
{
    gridColumns();
    builder->SetDrawTitle(false);
    build();
    // A 2-pixel title band: the row starts at 131 + 2 - 1.
    const std::vector<Shape> expected = {
        horizontal(131, 0, 155), vertical(132, 70, 22), vertical(132, 126, 22),
        horizontal(155, 0, 154), vertical(131, 0, 25),  vertical(131, 154, 25),
    };
    EXPECT_EQ(shapesOf(*form), expected);
    EXPECT_TRUE(fieldsIn(*header).empty());
    EXPECT_EQ(fieldsIn(*iteration).at(0), (Placed{3, 5, 64, QString()}));
}

TEST_F(TableBuild, StackedValuesBesideTheirRowLabels)
{
    builder->SetNoUserMessageOnColumWidthOver(true);
    TRTBuilderTableData *article = column("ARTICLE", "Article", 10);
    article->SetUnderTitle(QStringLiteral("Réf."));
    article->SetRightLine(true);
    TRTBuilderTableData *designation = column("DESIGNATION", "", 10);
    designation->SetUnderTitle(QStringLiteral("Désignation"));
    designation->SetFieldUnderField(true);
    TRTBuilderTableData *prix = column("PRIX", "Prix", 5);
    prix->SetUnderTitle(QStringLiteral("PU"));
    build();

    // Labels 11 letters + 6 = 83 wide; the table 83 + 70 + 35 = 188; two
    // lines of 22 under a 22-pixel title band.
    EXPECT_EQ(report->Body()->Height(), 68);
    const std::vector<Shape> expected = {
        rectangle(131, 83, 106, 21), // titles right of the labels
        vertical(132, 153, 20),
        rectangle(152, 0, 83, 44), // the labels
        vertical(152, 153, 44),
        horizontal(197, 0, 188),
        vertical(153, 0, 45), // the left border starts under the titles
        vertical(131, 188, 67),
    };
    EXPECT_EQ(shapesOf(*form), expected);
    const std::vector<Placed> titles = {{86, 3, 64, QStringLiteral("Article")}, {156, 3, 29, QStringLiteral("Prix")}};
    EXPECT_EQ(fieldsIn(*header), titles);
    const std::vector<Placed> rows = {
        {3, 25, fieldsIn(*iteration).at(0).width, QStringLiteral("Réf.")},
        {3, 47, fieldsIn(*iteration).at(1).width, QStringLiteral("Désignation")},
        {86, 25, 64, QString()}, // the anchor's value
        {86, 47, 64, QString()}, // one line lower under it
        {156, 25, 29, QString()}, // back on the first line, right of the anchor
    };
    EXPECT_EQ(fieldsIn(*iteration), rows);
}

TEST_F(TableBuild, TableTitleAndDescriptionAboveTheTable)
{
    gridColumns();
    builder->SetTableTitle(QStringLiteral("Ventes"));
    builder->SetTableTitleAlignment(taCenter);
    builder->SetTableDescription(QStringLiteral("Détail des ventes"));
    rtCreateLine(templ.get(), 300, 5, rgltHorizontal, 50);
    build();

    // Title and description 16 + 6 high each, then the 46-pixel table.
    EXPECT_EQ(report->Body()->Height(), 90);
    EXPECT_EQ(report->LowPage()->Top(), 220);
    EXPECT_EQ(componentsOf<TRGLine>(*form).at(0)->Top(), 300 - 160 + 90);
    EXPECT_EQ(iteration->Top(), 44);
    const std::vector<TRGField *> texts = controlsIn<TRGField>(*report->Body());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ((Placed{texts[0]->Left(), texts[0]->Top(), texts[0]->Width(), texts[0]->FixedText()}),
              (Placed{3, 3, 750, QStringLiteral("Ventes")}));
    EXPECT_EQ(texts[0]->Alignment(), taCenter);
    EXPECT_TRUE(texts[0]->WordWrap());
    EXPECT_EQ((Placed{texts[1]->Left(), texts[1]->Top(), texts[1]->Width(), texts[1]->FixedText()}),
              (Placed{3, 25, 750, QStringLiteral("Détail des ventes")}));
    EXPECT_EQ(texts[1]->Height(), 16);
    // The table starts under them.
    EXPECT_EQ(shapesOf(*form).at(1), rectangle(175, 0, 155, 21));
}

TEST_F(TableBuild, LongDescriptionTakesTheHeightOfItsLines)
{
    gridColumns();
    builder->SetDesignWidth(2.54L); // 96 pixels: 90 for the text
    builder->SetTableDescription(QStringLiteral("aaaa bbbb cccc dddd"));
    build();
    const std::vector<TRGField *> texts = controlsIn<TRGField>(*report->Body());
    ASSERT_EQ(texts.size(), 1u);
    // Two words of 63 pixels a line: two lines of 16.
    EXPECT_EQ(texts[0]->Height(), 32);
    EXPECT_EQ(iteration->Top(), 38);
    EXPECT_EQ(report->Body()->Height(), 38 + 46);
}

} // namespace

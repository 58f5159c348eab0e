// The expression texts a built table writes: alternate grey rows, the
// per-record colour with and without grey, linked group breaks ("Chaine("
// for numbers and dates), page breaks counted from the second value for
// the first group and from the first for the others, and the take-back
// shown from page 2 with " / " between the linked values.
#include "TableBuildFixture.h"

#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGTotalField.h"

#include <functional>

using namespace rtbuild;

namespace {

QString conditionOf(const TRGGraphicControl *control)
{
    return control ? control->Condition()->Expression() : QStringLiteral("<none>");
}

// The row background: the rectangle the height of a row.
TRGShape *background(const THeadlessForm &form)
{
    // The match is on the brush colour alone, and the first shape in component order wins. The
    // cases without grey lines rely on this too, since they look up the same 230 grey before
    // reading the shape's colour field.
    for (TRGShape *shape : componentsOf<TRGShape>(form))
        if (shape->Brush()->Color() == RGB(230, 230, 230))
            return shape;
    return nullptr;
}

// The cast gives null both for a null field and for a field that is not calculated, so a break on
// a plain column value reads as "<not calculated>".
QString formulaOf(const TRGCustomField *field)
{
    const auto *calculated = dynamic_cast<const TRGCalculField *>(field);
    return calculated ? calculated->Formula()->Expression() : QStringLiteral("<not calculated>");
}

struct TextCase
{
    const char *name;
    // Runs before build(), once the columns and groups exist.
    std::function<void(TRTBuilderTable &)> configure;
    // Runs after build() and reduces the result to the one text that is compared.
    std::function<QString(const THeadlessForm &, const TRGIteration &)> written;
    // "%I" stands for the component name of the built iteration.
    const char *expected;
};

// Three high groups breaking on a number, a date and a text.
struct GroupedTable : TableBuildSetup
{
    // The order of the group calls is the nesting order: the linked break of the third group joins
    // all three values. The types matter as well, because the number and the date are wrapped in
    // "Chaine(" while the text is joined as it is.
    void groupedColumns()
    {
        TRTBuilderTableData *montant = column("MONTANT", "Montant", 8, rtdtNumeric);
        TRTBuilderTableData *jour = column("JOUR", "Jour", 10, rtdtDateTime);
        TRTBuilderTableData *code = column("CODE", "Code", 6);
        groups[0] = group(montant, "Montant :");
        groups[1] = group(jour, "Jour :");
        groups[2] = group(code, "Code");
    }
    // Null until groupedColumns() has run.
    TRTBuilderGroup *groups[3] = {};
};

// GroupedTable stays free of the test base class so that WrittenExpressions can also create it as
// a plain local object for each case.
struct TableTexts : ::testing::Test, GroupedTable
{
};

// Index 0 is the outermost group, found at position 1. A missing band makes at() throw instead of
// returning a wrong one.
TRGGroup *headGroup(const TRGIteration &iteration, int index)
{
    // The header band comes first.
    return controlsIn<TRGGroup>(iteration).at(std::size_t(index) + 1);
}

TEST_F(TableTexts, WrittenExpressions)
{
    const TextCase cases[] = {
        {"grey lines", [](TRTBuilderTable &b) { b.SetGrayedLines(true); },
         [](const THeadlessForm &f, const TRGIteration &) { return conditionOf(background(f)); },
         "NumeroOccurrenceGenere(\"%I\") % 2"},
        {"user colour", [](TRTBuilderTable &b) { b.SetUserColor(true); },
         [](const THeadlessForm &f, const TRGIteration &) { return formulaOf(background(f)->ColorField()); },
         "si(RG_BACK_COLOR <> -1, RG_BACK_COLOR, 16777215)"},
        {"user colour on grey lines",
         [](TRTBuilderTable &b) {
             b.SetUserColor(true);
             // With both settings the grey moves into the formula as a number: 230 * 65536 + 230 *
             // 256 + 230 = 15132390. It applies only where RG_BACK_COLOR is -1.
             b.SetGrayedLines(true);
         },
         [](const THeadlessForm &f, const TRGIteration &) { return formulaOf(background(f)->ColorField()); },
         "si(RG_BACK_COLOR <> -1, RG_BACK_COLOR, Si(NumeroOccurrenceGenere(\"%I\") % 2, 16777215, 15132390))"},
        {"second linked group", [](TRTBuilderTable &b) { b.SetLinkedGroup(true); },
         [](const THeadlessForm &, const TRGIteration &i) { return formulaOf(headGroup(i, 1)->CustomField()); },
         "Chaine(%I.MONTANT) + Chaine(%I.JOUR)"},
        {"third linked group", [](TRTBuilderTable &b) { b.SetLinkedGroup(true); },
         [](const THeadlessForm &, const TRGIteration &i) { return formulaOf(headGroup(i, 2)->CustomField()); },
         "Chaine(%I.MONTANT) + Chaine(%I.JOUR) + %I.CODE"},
        {"groups not linked", [](TRTBuilderTable &) {},
         [](const THeadlessForm &, const TRGIteration &i) {
             return headGroup(i, 2)->CustomField()->ApplicationName();
         },
         "CODE"},
        {"take-back path", [](TRTBuilderTable &b) { b.SetHighPageTakeBackSortField(true); },
         [](const THeadlessForm &, const TRGIteration &i) {
             // Group 0 is the header band. Its first three fields are the column titles, so the
             // take-back path is field 3 and the value beside it field 4.
             const TRGField *path = controlsIn<TRGField>(*controlsIn<TRGGroup>(i).at(0)).at(3);
             return path->FixedText() + QStringLiteral(" if ") + conditionOf(path);
         },
         "Montant / Jour / Code if Page() > 1"},
        {"take-back of linked groups",
         [](TRTBuilderTable &b) {
             b.SetHighPageTakeBackSortField(true);
             b.SetLinkedGroup(true);
         },
         [](const THeadlessForm &, const TRGIteration &i) {
             const TRGField *value = controlsIn<TRGField>(*controlsIn<TRGGroup>(i).at(0)).at(4);
             return formulaOf(value->CustomField()) + QStringLiteral(" if ") + conditionOf(value);
         },
         "Chaine(%I.MONTANT) + \" / \" + Chaine(%I.JOUR) + \" / \" + %I.CODE if Page() > 1"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings stay on a builder, so each case gets its own table; otherwise grey lines from
        // one case would leak into the next.
        GroupedTable fresh;
        fresh.groupedColumns();
        c.configure(*fresh.builder);
        fresh.build();
        ASSERT_NE(fresh.iteration, nullptr);
        QString expected = QString::fromUtf8(c.expected);
        // The iteration has its name only after the build, and every "%I" in the text is replaced.
        expected.replace(QStringLiteral("%I"), fresh.iteration->Name());
        EXPECT_EQ(c.written(*fresh.form, *fresh.iteration), expected);
    }
}

TEST_F(TableTexts, NewPagesCountTheBreakValues)
{
    groupedColumns();
    groups[0]->SetNewPage(true);
    groups[1]->SetNewPage(true);
    build();
    // At the first value a count is 1: "> 1" is still false for the outermost group, while "> 0"
    // already holds for the second.
    const char *thresholds[] = {"> 1", "> 0"};
    TRGGroup *previous = nullptr;
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        TRGGroup *band = headGroup(*iteration, g);
        const std::vector<TRGNewPage *> breaks = controlsIn<TRGNewPage>(*band);
        ASSERT_EQ(breaks.size(), 1u);
        EXPECT_EQ(breaks[0]->Top(), 0);
        const QString condition = conditionOf(breaks[0]);
        ASSERT_TRUE(condition.endsWith(QString::fromLatin1(thresholds[g]))) << condition.toStdString();
        // Drops the three characters of the threshold, so "N> 1" leaves "N". The name is compared
        // exactly, so a space before the ">" would leave no match.
        const QString countName = condition.chopped(3);
        TRGTotalField *count = nullptr;
        for (TRGTotalField *total : componentsOf<TRGTotalField>(*form))
            if (total->Name() == countName)
                count = total;
        ASSERT_NE(count, nullptr) << countName.toStdString();
        EXPECT_EQ(count->Operation(), rgoCount);
        EXPECT_EQ(count->CustomField(), band->CustomField());
        // The outermost count has no reset group; the next one restarts with the band before it.
        EXPECT_EQ(count->ResetGroup(), previous);
        previous = band;
    }
    // The third group never asked for a new page.
    EXPECT_TRUE(controlsIn<TRGNewPage>(*headGroup(*iteration, 2)).empty());
}

} // namespace

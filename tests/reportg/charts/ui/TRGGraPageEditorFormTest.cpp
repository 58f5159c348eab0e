// "Pagination" offscreen: points per page (an empty text is 0), the page
// label and the navigation through the chart's pages.
#include "reportg/charts/ui/TRGGraPageEditorForm.h"
#include "ChartPageFixture.h"
#include "reportg/charts/report/TRGLineSeries.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace chartpages;

namespace {

// Builds a chart with a ten-point line series, sets how many points a page holds and only then
// opens the pagination form, so the form starts from the final page count. Tests click or type in
// the form, then compare the chart's page or page size, the "current/total" label and the state of
// the four buttons.
struct PagingPage : ChartFixture
{
    // 10 points; pointsPerPage 0: one page.
    explicit PagingPage(int pointsPerPage)
    {
        auto *series = new TRGLineSeries(&builder.form());
        series->SetParentChart(chart);
        for (int i = 0; i < 10; ++i)
            series->Add(i);
        chart->SetMaxPointsPerPage(pointsPerPage);
        page = std::make_unique<TRGGraPageEditorForm>(nullptr, chart);
        page->show();
    }
    // "&Premier", "&Précédent", "&Suivant", "&Dernier" available.
    std::string buttons() const
    {
        // One digit per button in the order first, prior, next, last: "0011" is the first of
        // several pages, where one can only go forward, and "1100" is the last.
        std::string s;
        for (QPushButton *b : {page->BFirst, page->BPrior, page->BNext, page->BLast})
            s += b->isEnabled() ? '1' : '0';
        return s;
    }
    std::unique_ptr<TRGGraPageEditorForm> page;
};

TEST(TRGGraPageEditorForm, SinglePageGreysTheFourButtons)
{
    PagingPage t(0);
    EXPECT_EQ(t.page->LabelPages->text(), QStringLiteral("1/1"));
    EXPECT_EQ(t.buttons(), "0000");
}

TEST(TRGGraPageEditorForm, Navigation)
{
    struct Case
    {
        int startPage;
        QPushButton *TRGGraPageEditorForm::*button;
        int page;
        const char *label;
        const char *buttons;
    };
    // 10 points by 3: four pages.
    const Case cases[] = {
        {1, &TRGGraPageEditorForm::BNext, 2, "2/4", "1111"},
        {1, &TRGGraPageEditorForm::BLast, 4, "4/4", "1100"},
        {4, &TRGGraPageEditorForm::BPrior, 3, "3/4", "1111"},
        {4, &TRGGraPageEditorForm::BFirst, 1, "1/4", "0011"},
        {3, &TRGGraPageEditorForm::BNext, 4, "4/4", "1100"},
        {2, &TRGGraPageEditorForm::BPrior, 1, "1/4", "0011"},
    };
    for (const Case &c : cases) {
        PagingPage t(3);
        // The page is changed on the chart and not through the form, so FillControls must bring
        // the buttons into line before the click. QPushButton::click() does nothing on a disabled
        // button, and on page 1 both BPrior and BFirst are disabled.
        t.chart->SetPage(c.startPage);
        t.page->FillControls();
        (t.page.get()->*c.button)->click();
        EXPECT_EQ(t.chart->Page(), c.page) << c.startPage;
        EXPECT_EQ(t.page->LabelPages->text(), QString::fromLatin1(c.label)) << c.startPage;
        EXPECT_EQ(t.buttons(), c.buttons) << c.startPage;
    }
}

TEST(TRGGraPageEditorForm, PointsPerPage)
{
    struct Case
    {
        const char *typed;
        int points;
        const char *label;
    };
    // Starting from 3 points per page, 5 gives 10 / 5 = 2 pages. 99999 is clamped to 32000, which
    // still holds all ten points on one page. Text that is no number keeps the 3, hence four
    // pages.
    const Case cases[] = {
        {"5", 5, "1/2"},
        {"", 0, "1/1"},
        {"99999", 32000, "1/1"},
        {"abc", 3, "1/4"},
    };
    for (const Case &c : cases) {
        PagingPage t(3);
        typeInto(t.page->SEPointsPerPage, QString::fromLatin1(c.typed));
        EXPECT_EQ(t.chart->MaxPointsPerPage(), c.points) << c.typed;
        EXPECT_EQ(t.page->LabelPages->text(), QString::fromLatin1(c.label)) << c.typed;
    }
    PagingPage t(3);
    t.page->CBScaleLast->click();
    EXPECT_FALSE(t.chart->ScaleLastPage());
}

} // namespace

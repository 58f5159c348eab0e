// "Général" offscreen: each control writes its chart property, the margin
// rule refuses a pair of margins of 100 percent or more.
#include "reportg/charts/ui/TRGGraGeneralEditorForm.h"
#include "ChartPageFixture.h"

#include <QCheckBox>
#include <gtest/gtest.h>

#include <functional>

using namespace chartpages;

namespace {

// Drives the general page of the chart editor through its own widgets and reads the outcome from
// the chart, the report or the page itself. The fixture base is built before the page member, so
// the chart exists when the page receives it, and the page is destroyed first. Showing it in the
// constructor means a test body starts with filled controls. Table-driven tests build a new
// GeneralPage per case, so a value written by one case cannot reach the next.
struct GeneralPage : ChartFixture
{
    GeneralPage() : page(nullptr, chart) { page.show(); }
    TRGGraGeneralEditorForm page;
};

TEST(TRGGraGeneralEditorForm, ShowingFillsAndWritesNothing)
{
    GeneralPage t;
    EXPECT_FALSE(t.page.Filling);
    EXPECT_EQ(t.page.SETopMa->Position(), t.chart->MarginTop());
    EXPECT_EQ(t.page.SEAniZoomSteps->Position(), 8);
    EXPECT_EQ(t.page.RGPanning->ItemIndex(), int(pmBoth));
    EXPECT_TRUE(t.page.CBClipPoints->isChecked());
}

TEST(TRGGraGeneralEditorForm, ControlsWriteTheirProperty)
{
    // The check receives both the report and the chart because the last case is stored on the
    // report, the others on the chart.
    struct Case
    {
        const char *what;
        std::function<void(TRGGraGeneralEditorForm &)> action;
        std::function<bool(const TRGChart &, const TRGChartControl &)> written;
    };
    // Each expected value differs from the initial one, so a control that wrote nothing would
    // fail. The steps start at 8, so one up click gives 9, and typing 500 ends at the upper limit
    // of 100.
    const Case cases[] = {
        {"zoom allowed", [](auto &p) { p.CBAllowZoom->click(); },
         [](auto &, auto &c) { return !c.AllowZoom(); }},
        {"animated zoom", [](auto &p) { p.CBAnimatedZoom->click(); },
         [](auto &, auto &c) { return c.AnimatedZoom(); }},
        {"zoom steps", [](auto &p) { typeInto(p.SEAniZoomSteps, QStringLiteral("20")); },
         [](auto &, auto &c) { return c.AnimatedZoomSteps() == 20; }},
        {"zoom steps beyond the range are clamped", [](auto &p) { typeInto(p.SEAniZoomSteps, QStringLiteral("500")); },
         [](auto &, auto &c) { return c.AnimatedZoomSteps() == 100; }},
        {"zoom steps through the up arrow", [](auto &p) { p.SEAniZoomSteps->UpButton()->click(); },
         [](auto &, auto &c) { return c.AnimatedZoomSteps() == 9; }},
        {"panning", [](auto &p) { pick(p.RGPanning, 2); },
         [](auto &, auto &c) { return c.AllowPanning() == pmVertical; }},
        {"clip points", [](auto &p) { p.CBClipPoints->click(); },
         [](auto &, auto &c) { return !c.ClipPoints(); }},
        {"top margin", [](auto &p) { typeInto(p.SETopMa, QStringLiteral("20")); },
         [](auto &, auto &c) { return c.MarginTop() == 20; }},
        {"bottom margin by a step of 5", [](auto &p) { p.SEBotMa->UpButton()->click(); },
         [](auto &, auto &c) { return c.MarginBottom() == 9; }},
        {"legend by field descriptions", [](auto &p) { p.CBDescriptionForLegend->click(); },
         [](auto &r, auto &) { return r.FieldDescriptionForLegend(); }},
    };
    for (const Case &c : cases) {
        GeneralPage t;
        c.action(t.page);
        EXPECT_TRUE(c.written(*t.report, *t.chart)) << c.what;
    }
}

TEST(TRGGraGeneralEditorForm, MarginRule)
{
    // The right margin is typed as text; expectedRight is what must remain afterwards. It is 3
    // before typing, so 3 in a row means the entry was refused.
    struct Case
    {
        int left;
        const char *right;
        int expectedRight;
        const char *why;
    };
    // The limit is strict: 60 + 35 = 95 and 0 + 99 = 99 are accepted, while 60 + 40 and 0 + 100
    // both reach 100 and are refused.
    const Case cases[] = {
        {60, "40", 3, "60 + 40 reaches 100: refused"},
        {60, "35", 35, "60 + 35 stays below 100"},
        {0, "100", 3, "a margin of the whole panel is refused"},
        {0, "99", 99, ""},
    };
    for (const Case &c : cases) {
        GeneralPage t;
        // The left margin goes in first, against the initial right margin of 3 (60 + 3 = 63). The
        // assertion stops the test if it was not written, since the sums below depend on it.
        typeInto(t.page.SELeftMa, QString::number(c.left));
        ASSERT_EQ(t.chart->MarginLeft(), c.left);
        typeInto(t.page.SERightMa, QString::fromLatin1(c.right));
        EXPECT_EQ(t.chart->MarginRight(), c.expectedRight) << c.why;
        // A refusal must also restore the control, both its position and its visible text, or the
        // page would show a margin that the chart does not have.
        EXPECT_EQ(t.page.SERightMa->Position(), c.expectedRight) << c.why;
        EXPECT_EQ(t.page.SERightMa->Edit()->text(), QString::number(c.expectedRight)) << c.why;
    }
}

TEST(TRGGraGeneralEditorForm, NotANumberLeavesTheMargin)
{
    GeneralPage t;
    typeInto(t.page.SETopMa, QStringLiteral("abc"));
    EXPECT_EQ(t.chart->MarginTop(), 4);
    typeInto(t.page.SETopMa, QString());
    EXPECT_EQ(t.chart->MarginTop(), 4);
}

} // namespace

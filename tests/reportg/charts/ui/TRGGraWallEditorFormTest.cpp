// "Parois" offscreen: the wall tabs, each control writing the edited wall,
// and "&Transparent" with the silver rule.
#include "reportg/charts/ui/TRGGraWallEditorForm.h"
#include "ChartPageFixture.h"
#include "reportg/charts/ui/TRGColorSwatch.h"
#include "support/ScriptedReportUi.h"

#include <QCheckBox>
#include <QPushButton>
#include "platform/ui/testing/UiTesting.h"
#include <QTabBar>
#include <gtest/gtest.h>

using namespace chartpages;

namespace {

// Opens the wall page on a chart from the fixture and checks the traffic both ways between its
// controls and the chart. The constructor picks the wall to edit through a getter of the chart,
// builds the page and shows it; the tests then click, type or answer scripted dialogs and read the
// result from the chart itself. A change made straight on the wall reaches the controls through
// FillControls, which has to run before a check box is clicked. The page is a member of the
// derived struct, so it is destroyed before the fixture base it edits.
struct WallPage : ChartFixture
{
    explicit WallPage(TChartWall *(TCustomChart::*which)() const = &TCustomChart::LeftWall)
    {
        page = std::make_unique<TRGGraWallEditorForm>(nullptr, chart, (chart->*which)());
        page->show();
    }
    std::unique_ptr<TRGGraWallEditorForm> page;
};

TEST(TRGGraWallEditorForm, TabOfTheEditedWall)
{
    const std::pair<TChartWall *(TCustomChart::*)() const, int> cases[] = {
        {&TCustomChart::LeftWall, 0}, {&TCustomChart::BottomWall, 1}, {&TCustomChart::BackWall, 2}};
    for (const auto &[wall, tab] : cases) {
        WallPage t(wall);
        EXPECT_EQ(t.page->TabSubWalls->currentIndex(), tab);
    }
}

TEST(TRGGraWallEditorForm, ControlsWriteTheWall)
{
    struct Case
    {
        const char *what;
        int tab;
        std::function<void(TRGGraWallEditorForm &)> action;
        std::function<bool(const TCustomChart &)> written;
    };
    // The size rows also look at a second wall, still at 0, to prove that the value went to the
    // wall of the chosen tab and nowhere else.
    const Case cases[] = {
        {"walls shown", 0, [](auto &p) { p.CBView3dWalls->click(); }, [](auto &c) { return !c.View3DWalls(); }},
        {"left wall size", 0, [](auto &p) { typeInto(p.SEWallSize, QStringLiteral("8")); },
         [](auto &c) { return c.LeftWall()->Size() == 8 && c.BackWall()->Size() == 0; }},
        {"bottom wall size", 1, [](auto &p) { typeInto(p.SEWallSize, QStringLiteral("9")); },
         [](auto &c) { return c.BottomWall()->Size() == 9 && c.LeftWall()->Size() == 0; }},
        {"back wall size beyond 100 clamped", 2, [](auto &p) { typeInto(p.SEWallSize, QStringLiteral("300")); },
         [](auto &c) { return c.BackWall()->Size() == 100; }},
        {"back wall transparent", 2, [](auto &p) { p.CBWallTransp->click(); },
         [](auto &c) { return c.BackWall()->Brush()->Style() == bsClear; }},
    };
    for (const Case &c : cases) {
        WallPage t;
        // The page opens on the left wall, so this tab change is what moves the editing to the
        // bottom or back wall before the action runs.
        t.page->TabSubWalls->setCurrentIndex(c.tab);
        c.action(*t.page);
        EXPECT_TRUE(c.written(*t.chart)) << c.what;
    }
}

TEST(TRGGraWallEditorForm, OpaqueWallOnTheDefaultColourTurnsSilver)
{
    struct Case
    {
        TColor color;
        TColor after;
    };
    const Case cases[] = {{clTeeColor, clSilver}, {clRed, clRed}};
    for (const Case &c : cases) {
        WallPage t;
        TChartWall &wall = *t.chart->LeftWall();
        wall.SetColor(c.color);
        wall.Brush()->SetStyle(bsClear);
        // The colour and style were set behind the page's back. Without this refill the check box
        // would not reflect bsClear, and the click below would toggle from the wrong state.
        t.page->FillControls();
        EXPECT_TRUE(t.page->CBWallTransp->isChecked());
        t.page->CBWallTransp->click();
        EXPECT_EQ(wall.Brush()->Style(), bsSolid);
        EXPECT_EQ(wall.Color(), c.after);
        EXPECT_EQ(t.page->SHWallColor->Color(), c.after);
    }
}

} // namespace

namespace {

TEST(TRGGraWallEditorForm, DialogButtons)
{
    WallPage t;
    testsupport::ScriptedReportUi ui;
    ui.colorAnswer = clGreen;
    t.page->BWallColor->click();
    EXPECT_EQ(t.chart->LeftWall()->Color(), clGreen);
    EXPECT_EQ(t.page->SHWallColor->Color(), clGreen);
    ui.colorAnswer = clBlue;
    UiTesting::mouseClick(t.page->SHWallColor);
    EXPECT_EQ(t.chart->LeftWall()->Color(), clBlue);
    // The second dialog is offered clGreen, the answer to the first one: the page passes the
    // wall's present colour, not the one it opened with.
    EXPECT_EQ(ui.colorsOffered, (QList<TColor>{clTeeColor, clGreen}));

    t.page->BWallPen->click();
    // Pointers are compared, so the dialog must receive the wall's own pen and not a copy.
    EXPECT_EQ(ui.pensShown, QList<TPen *>{t.chart->LeftWall()->Pen()});
    ui.brushAnswer = [](TBrush &brush) {
        brush.SetStyle(bsClear);
        return true;
    };
    t.page->BWallBrush->click();
    EXPECT_EQ(ui.brushesShown, QList<TBrush *>{t.chart->LeftWall()->Brush()});
    EXPECT_TRUE(t.page->CBWallTransp->isChecked());
}

} // namespace

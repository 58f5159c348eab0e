// "3D" offscreen: each control writes the 3D view, and what is available
// over View3D, Orthogonal and AllowRotation, with angles from 270 on a
// renderer that cannot turn a chart freely.
#include "reportg/charts/ui/TRGGra3DEditorForm.h"
#include "ChartPageFixture.h"
#include "reportg/charts/render/ChartRenderer.h"
#include "reportg/charts/report/TRGPieSeries.h"
#include "reportg/charts/report/TRGVertBarSeries.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace chartpages;

namespace {

// Works the 3D page as a user would and reads the result from the chart, or changes the chart
// directly and reads the result from the page. ThreeDPage takes its chart from ChartFixture, and
// each table row gets a new one, so expected values count from the same starting state. The two
// directions differ: a control writes to the chart at once, but a change made on the chart needs
// FillControls before the page is read, followed by UpdateRotationControls when AllowRotation was
// set too.
struct ThreeDPage : ChartFixture
{
    ThreeDPage()
    {
        page = std::make_unique<TRGGra3DEditorForm>(nullptr, chart);
        page->show();
    }
    std::unique_ptr<TRGGra3DEditorForm> page;
};

TEST(TRGGra3DEditorForm, ControlsWriteTheView)
{
    struct Case
    {
        const char *what;
        std::function<void(TRGGra3DEditorForm &)> action;
        std::function<bool(const TCustomChart &)> written;
    };
    // The chart starts in 3D and orthogonal, so one click on either box must turn it off. Other
    // rows count from the starting values: 15 for the depth, where one step of 5 gives 20, and 345
    // for both angles, where a page of 20 gives 325 downwards and 360 upwards, because 365 is past
    // the end.
    const Case cases[] = {
        {"3D", [](auto &p) { p.CBView3d->click(); }, [](auto &c) { return !c.View3D(); }},
        {"depth", [](auto &p) { typeInto(p.SE3d, QStringLiteral("40")); },
         [](auto &c) { return c.Chart3DPercent() == 40; }},
        {"depth below 1 clamped", [](auto &p) { typeInto(p.SE3d, QStringLiteral("0")); },
         [](auto &c) { return c.Chart3DPercent() == 1; }},
        {"depth by a step of 5", [](auto &p) { p.SE3d->UpButton()->click(); },
         [](auto &c) { return c.Chart3DPercent() == 20; }},
        {"orthogonal", [](auto &p) { p.CBOrthogonal->click(); },
         [](auto &c) { return !c.View3DOptions()->Orthogonal(); }},
        {"zoom", [](auto &p) { p.SBZoom->setValue(150); }, [](auto &c) { return c.View3DOptions()->Zoom() == 150; }},
        {"rotation", [](auto &p) { p.SBRotation->setValue(300); },
         [](auto &c) { return c.View3DOptions()->Rotation() == 300; }},
        {"elevation by a page, 345 + 20 stopping at 360",
         [](auto &p) { p.SBElevation->triggerAction(QAbstractSlider::SliderPageStepAdd); },
         [](auto &c) { return c.View3DOptions()->Elevation() == 360; }},
        {"rotation by a page back", [](auto &p) { p.SBRotation->triggerAction(QAbstractSlider::SliderPageStepSub); },
         [](auto &c) { return c.View3DOptions()->Rotation() == 325; }},
        {"horizontal offset", [](auto &p) { p.SBHOffset->setValue(-1500); },
         [](auto &c) { return c.View3DOptions()->HorizOffset() == -1500; }},
        {"vertical offset", [](auto &p) { p.SBVOffset->setValue(40); },
         [](auto &c) { return c.View3DOptions()->VertOffset() == 40; }},
    };
    for (const Case &c : cases) {
        ThreeDPage t;
        c.action(*t.page);
        EXPECT_TRUE(c.written(*t.chart)) << c.what;
    }
    ThreeDPage t;
    // No refill follows, so the label has to be updated by the scroll bar's own change.
    t.page->SBZoom->setValue(250);
    EXPECT_EQ(t.page->LZoom->text(), QStringLiteral("250%"));
}

TEST(TRGGra3DEditorForm, Availability)
{
    struct Case
    {
        bool view3D;
        bool orthogonal;
        bool allowRotation;
        // percent/zoom/offsets, "&Orthogonal", rotation, elevation
        const char *available;
    };
    // The digits follow from the flags. The first needs View3D, the second View3D and
    // AllowRotation, the fourth View3D without Orthogonal, and the third all of these conditions.
    // For example, 3D, not orthogonal and no rotation allowed gives 1001: elevation stays open
    // while rotation and the Orthogonal box close.
    const Case cases[] = {
        {false, false, true, "0000"}, {false, true, true, "0000"},  {true, true, true, "1100"},
        {true, false, true, "1111"},  {true, false, false, "1001"}, {true, true, false, "1000"},
    };
    for (const Case &c : cases) {
        ThreeDPage t;
        t.chart->SetView3D(c.view3D);
        t.chart->View3DOptions()->SetOrthogonal(c.orthogonal);
        t.page->AllowRotation = c.allowRotation;
        t.page->FillControls();
        t.page->UpdateRotationControls();
        std::string shown;
        // The order must match the digits of the table. The casts give the braced list one element
        // type, which cannot be deduced from different pointer types.
        for (QWidget *w : {static_cast<QWidget *>(t.page->SE3d), static_cast<QWidget *>(t.page->CBOrthogonal),
                           static_cast<QWidget *>(t.page->SBRotation), static_cast<QWidget *>(t.page->SBElevation)})
            shown += w->isEnabled() ? '1' : '0';
        EXPECT_EQ(shown, c.available) << c.view3D << c.orthogonal << c.allowRotation;
        EXPECT_EQ(t.page->SBZoom->isEnabled(), c.view3D);
        EXPECT_EQ(t.page->SBHOffset->isEnabled(), c.view3D);
        EXPECT_EQ(t.page->SBVOffset->isEnabled(), c.view3D);
    }
}

TEST(TRGGra3DEditorForm, UntickingOrthogonalOffersRotation)
{
    ThreeDPage t;
    EXPECT_FALSE(t.page->SBRotation->isEnabled());
    t.page->CBOrthogonal->click();
    EXPECT_TRUE(t.page->SBRotation->isEnabled());
    EXPECT_TRUE(t.page->SBElevation->isEnabled());
}

TEST(TRGGra3DEditorForm, PieOnACanvasThatCannotRotate)
{
    // Stops the test on a renderer that turns charts freely, since the 270 limits below are
    // expected only without that ability.
    ASSERT_FALSE(ChartRenderer::CanRotateFreely());
    ThreeDPage t;
    auto *pie = new TRGPieSeries(&t.builder.form());
    pie->SetParentChart(t.chart);
    // With Orthogonal on, the rotation bar would be disabled in any case; turning it off leaves
    // AllowRotation as the cause.
    t.chart->View3DOptions()->SetOrthogonal(false);
    t.page->FillControls();
    // What the chart editor does when the tab becomes active.
    t.page->AllowRotation = false;
    t.page->UpdateRotationControls();
    EXPECT_FALSE(t.page->CBOrthogonal->isEnabled());
    EXPECT_FALSE(t.page->SBRotation->isEnabled());
    for (QScrollBar *bar : {t.page->SBRotation, t.page->SBElevation}) {
        EXPECT_EQ(bar->minimum(), 270);
        EXPECT_EQ(bar->maximum(), 360);
    }
    // Bars too run from 270.
    ThreeDPage bars;
    auto *bar = new TRGVertBarSeries(&bars.builder.form());
    bar->SetParentChart(bars.chart);
    bars.page->FillControls();
    EXPECT_EQ(bars.page->SBRotation->minimum(), 270);
    EXPECT_EQ(bars.page->SBElevation->minimum(), 270);
}

} // namespace

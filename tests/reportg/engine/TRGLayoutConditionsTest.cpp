// Conditional areas, condition shapes and forced page breaks on the page.
#include "support/FrameFixture.h"

#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/expr/TRGParser.h"

#include <gtest/gtest.h>

using namespace frametest;
using layouttest::LayoutFixture;

namespace {

// 2 cm at the design resolution.
constexpr int twoCm = 76;

// A body: Haut at 10, a conditional area of 2 cm at 40 holding Dedans,
// Bas at 130 and a rule across at 150.
struct ConditionalArea
{
    // The page is generated inside the constructor, so the condition and its result have to be
    // passed in, and the tests only read positions afterwards. The area runs from 40 to 116; Bas
    // and the rule lie below it and show whether its room is kept.
    ConditionalArea(const QString &condition, TRGConditionResult result)
    {
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
        f.builder.addFieldControl(QStringLiteral("Haut"), nullptr, body, QRect(10, 10, 80, 20));
        area = new TRGCondition(&f.builder.form());
        area->SetName(QStringLiteral("C1"));
        area->SetParent(body);
        area->SetBounds(0, 40, 600, twoCm);
        area->SetConditionResult(result);
        area->Condition()->SetExpression(condition);
        f.builder.addFieldControl(QStringLiteral("Dedans"), nullptr, area, QRect(10, 10, 80, 20));
        f.builder.addFieldControl(QStringLiteral("Bas"), nullptr, body, QRect(10, 130, 80, 20));
        addLine(f.builder, QStringLiteral("Regle"), QRect(0, 150, 600, 1), false);
        f.generate();
    }
    // Takes the first field of that name, in printer pixels; -1 says it was not printed, which is
    // how the tests see that Dedans was left out.
    int top(const QString &name) const
    {
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name)
                return field.top;
        return -1;
    }
    qreal ruleY() const
    {
        const QList<QLineF> lines = linesOfPage(*f.print, 1);
        return lines.isEmpty() ? -1 : lines.first().y1();
    }
    LayoutFixture f;
    TRGCondition *area = nullptr;
};

// Hiding the area closes up its 76 units: Bas, designed at 130, prints where 54 would, and the
// rule goes from 150 to 74. Haut lies above the area and stays put.
TEST(ConditionalAreas, AFalseAreaThatGivesItsRoomMovesContentAndFramesUp)
{
    ConditionalArea shown(QStringLiteral("1 < 2"), rgcrIgnore);
    ConditionalArea hidden(QStringLiteral("1 > 2"), rgcrIgnore);
    // Dedans has to print when the condition holds; otherwise its absence from the hidden page
    // would prove nothing.
    ASSERT_GE(shown.top(QStringLiteral("Dedans")), 0);
    EXPECT_EQ(hidden.top(QStringLiteral("Dedans")), -1);
    EXPECT_EQ(hidden.top(QStringLiteral("Haut")), shown.top(QStringLiteral("Haut")));
    EXPECT_NEAR(shown.top(QStringLiteral("Bas")) - hidden.top(QStringLiteral("Bas")), shown.f.yToDevice(twoCm), 1);
    ASSERT_GE(shown.ruleY(), 0);
    EXPECT_NEAR(shown.ruleY() - hidden.ruleY(), shown.f.yToDevice(twoCm), 1);
}

// Here the false area leaves out its content but keeps its 76 units, so the positions under it are
// compared for equality and not within a pixel.
TEST(ConditionalAreas, AFalseFrameOnlyAreaKeepsItsRoomAndFrames)
{
    ConditionalArea shown(QStringLiteral("1 < 2"), rgcrFrameOnly);
    ConditionalArea hidden(QStringLiteral("1 > 2"), rgcrFrameOnly);
    EXPECT_EQ(hidden.top(QStringLiteral("Dedans")), -1);
    EXPECT_EQ(hidden.top(QStringLiteral("Bas")), shown.top(QStringLiteral("Bas")));
    EXPECT_EQ(hidden.ruleY(), shown.ruleY());
}

// Unlike in an area, Dedans belongs to the body and is merely covered by the shape: 50 to 70 lies
// within 40 to 116. A false shape takes out such a field too and closes up its room.
TEST(ConditionShapes, AFalseShapeThatGivesItsRoomTakesItAway)
{
    auto make = [](const QString &condition, LayoutFixture &f) {
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
        f.builder.addFieldControl(QStringLiteral("Haut"), nullptr, body, QRect(10, 10, 80, 20));
        TRGConditionShape *shape = f.builder.addConditionShape(QStringLiteral("CS1"), QRect(0, 40, 600, twoCm), condition);
        shape->SetConditionResult(rgcrIgnore);
        f.builder.addFieldControl(QStringLiteral("Dedans"), nullptr, body, QRect(10, 50, 80, 20));
        f.builder.addFieldControl(QStringLiteral("Bas"), nullptr, body, QRect(10, 130, 80, 20));
        f.generate();
    };
    LayoutFixture shown;
    make(QStringLiteral("1 < 2"), shown);
    LayoutFixture hidden;
    make(QStringLiteral("1 > 2"), hidden);
    EXPECT_EQ(shown.placements(), (QStringList{"Haut@1", "Dedans@1", "Bas@1"}));
    EXPECT_EQ(hidden.placements(), (QStringList{"Haut@1", "Bas@1"}));
    // Bas comes last in both lists, so last() compares the same field.
    EXPECT_NEAR(shown.fields.last().top - hidden.fields.last().top, shown.yToDevice(twoCm), 1);
}

// A page break inside a structure, with a field above and below it.
struct PageBreak
{
    // A break placed outside the body still gets a report with a body, added first and left
    // without fields.
    explicit PageBreak(int structureIndex)
    {
        if (structureIndex != TRGReport::BodyIndex)
            f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 100);
        TRGStructure *s = f.builder.addStructure(structureIndex, QStringLiteral("S"), 200);
        f.builder.addFieldControl(QStringLiteral("Avant"), nullptr, s, QRect(10, 10, 80, 20));
        auto *breaker = new TRGNewPage(&f.builder.form());
        breaker->SetName(QStringLiteral("NP1"));
        breaker->SetParent(s);
        // Lies between the end of Avant at 30 and the start of Apres at 80, so the break parts the
        // two.
        breaker->SetBounds(0, 50, 100, 5);
        breaker->SetNewPageTitle(QStringLiteral("Annexe"));
        f.builder.addFieldControl(QStringLiteral("Apres"), nullptr, s, QRect(10, 80, 80, 20));
        f.builder.report().SetFirstPageTitle(QStringLiteral("Rapport"));
    }
    LayoutFixture f;
};

TEST(PageBreaks, OneInTheBodyBreaksAndTitlesTheNextPage)
{
    PageBreak b(TRGReport::BodyIndex);
    EXPECT_EQ(b.f.generate(), 2);
    EXPECT_EQ(b.f.placements(), (QStringList{"Avant@1", "Apres@2"}));
    // Items counts from 0, so this is page 2: the title goes to the page the break opens, not to
    // the one it ends.
    EXPECT_EQ(b.f.print->GetPageInfos()->Items(1)->PageTitle, QStringLiteral("Annexe"));
    EXPECT_NE(b.f.print->GetPageInfos()->Items(0)->PageTitle, QStringLiteral("Annexe"));
    // The page resumes at the break: Apres, 30 under it, comes 30 under the
    // top of the area, where Avant (at 10) came 10 under it.
    EXPECT_NEAR(b.f.onPage(2).first().top - b.f.onPage(1).first().top, b.f.yToDevice(20), 1);
}

// In the page header the same break is passed over: both fields stay on page 1 and no second page
// comes.
TEST(PageBreaks, OneInThePageHeaderNeverBreaks)
{
    PageBreak b(TRGReport::HighPageIndex);
    EXPECT_EQ(b.f.generate(), 1);
    EXPECT_EQ(b.f.placements(), (QStringList{"Avant@1", "Apres@1"}));
}

} // namespace

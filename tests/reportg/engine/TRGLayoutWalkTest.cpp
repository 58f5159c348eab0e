// The walk of the recursive layout: the order of the children, lines and
// controls waiting below a deferred one.
#include "support/LayoutFixture.h"

#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include <gtest/gtest.h>

using layouttest::LayoutFixture;

// Builds small report bodies with a LayoutFixture and checks the order in which their controls are
// placed. Most tests run a whole generation and compare its result, such as placements written as
// name@page. The condition shape test instead starts a TRGPrint by hand, resets the generation
// state and asks TRGLayoutControls for its ordered list. The expected order is by top first, then
// from left to right, and a control ordered after a deferred one waits with it.
TEST(LayoutWalk, SameTopGoesLeftToRightAndOneUnitLowerStartsALine)
{
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
    // Created out of order on purpose.
    f.builder.addFieldControl(QStringLiteral("Bas"), nullptr, body, QRect(0, 51, 40, 20));
    // Three controls share top 50 and are added as right, left, middle, so their lefts of 10, 150
    // and 300 must decide the order. Bas has the smallest left, 0, but its top is 51: tops are
    // compared exactly, without a tolerance that would merge the two lines.
    f.builder.addFieldControl(QStringLiteral("Droite"), nullptr, body, QRect(300, 50, 40, 20));
    f.builder.addFieldControl(QStringLiteral("Gauche"), nullptr, body, QRect(10, 50, 40, 20));
    f.builder.addFieldControl(QStringLiteral("Milieu"), nullptr, body, QRect(150, 50, 40, 20));
    f.generate();
    EXPECT_EQ(f.placements(), (QStringList{"Gauche@1", "Milieu@1", "Droite@1", "Bas@1"}));
}

TEST(LayoutWalk, AControlBelowADeferredOneWaits)
{
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
    const int room = f.pageRoom();
    body->SetBounds(body->Left(), body->Top(), body->Width(), room + 100);
    // A kept-together occurrence that cannot fit above the bottom goes to
    // the next page; Voisin, on its top line, stays; Petit, one unit lower,
    // would fit but waits.
    const int top = room - 50;
    // The iteration is 100 high and starts 50 above the end of the room, so it would run 50 past
    // it.
    TRGIteration *lines = f.builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, top, 100);
    lines->SetKeepTogether(true);
    f.builder.addFieldControl(QStringLiteral("Ligne"), nullptr, lines, QRect(10, 5, 80, 20));
    f.builder.addFieldControl(QStringLiteral("Voisin"), nullptr, body, QRect(lines->Left() + 10, top, 80, 10));
    // Petit would end at room - 39, above the bottom, so lack of room cannot explain its move to
    // page 2.
    f.builder.addFieldControl(QStringLiteral("Petit"), nullptr, body, QRect(0, top + 1, 80, 10));
    f.host->setRows(QStringLiteral("LIGNES"), LayoutFixture::rows(QStringLiteral("NUM"), 1));
    EXPECT_EQ(f.generate(), 2);
    EXPECT_EQ(f.placements(), (QStringList{"Voisin@1", "Ligne@2", "Petit@2"}));
}

TEST(LayoutWalk, ConditionShapesTakeTheirPlaceByTop)
{
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
    TControl *high = f.builder.addFieldControl(QStringLiteral("Haut"), nullptr, body, QRect(10, 10, 40, 10));
    TControl *low = f.builder.addFieldControl(QStringLiteral("Bas"), nullptr, body, QRect(10, 50, 40, 10));
    // Condition shapes are placed in form coordinates and fields relative to the body. Adding the
    // body's form top puts Entre at 30 inside the body, between Haut at 10 and Bas at 50.
    const int formTop = rgControlFormRect(body).top();
    TControl *between = f.builder.addConditionShape(QStringLiteral("Entre"), QRect(0, formTop + 30, 100, 10), "1 = 1");
    // Niveau has the same top as Bas and lies to its right, 200 against 10, yet it is expected
    // first: at equal tops a condition shape goes before a field.
    TControl *level = f.builder.addConditionShape(QStringLiteral("Niveau"), QRect(200, formTop + 50, 100, 10), "1 = 1");
    // Outside the body: not part of its walk.
    f.builder.addConditionShape(QStringLiteral("Dehors"), QRect(0, formTop + 400, 100, 10), "1 = 1");
    f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams());
    f.print->Start(0);
    f.print->Services().ResetGenerationState(body, false);
    TRGLayoutControls layout;
    TRGStructurePass pass(*f.print, *body, 0, 1000);
    EXPECT_EQ(layout.GetOrderedControls(pass, body), (std::vector<TControl *>{high, between, level, low}));
}

TEST(LayoutWalk, AFramePlacedInsideAStructureDoesNotKeepItOpen)
{
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
    // The frame covers 0 to 100 of the body and encloses Texte, and SetParent makes it a child of
    // the body.
    auto *frame = new TRGShape(&f.builder.form());
    frame->SetName(QStringLiteral("Cadre"));
    frame->SetParent(body);
    frame->SetBounds(0, 0, 200, 100);
    f.builder.addFieldControl(QStringLiteral("Texte"), nullptr, body, QRect(10, 10, 80, 20));
    EXPECT_EQ(f.generate(), 1);
    EXPECT_TRUE(f.ended);
}

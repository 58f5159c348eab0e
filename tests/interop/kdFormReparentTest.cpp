#include "interop/kdFormReparent.h"

#include "ScriptedHost.h"

#include "kordan/forms/kdForm.h"

#include <gtest/gtest.h>

namespace {

TEST(FormReparent, TheDecisionAsATable)
{
    struct Row
    {
        const char *why;
        TFormReparentFacts facts;
        TFormReparentDecision expected;
    };
    // {hostable, mdiChild, mustReparent} -> {bracketed, registerChild, throughSetHostWindow}
    const std::vector<Row> rows = {
        {"a plain form is only placed", {false, false, false}, {false, false, false}},
        {"a plain MDI child joins the children", {false, true, false}, {false, true, false}},
        {"MustReparent of a plain form is never asked", {false, false, true}, {false, false, false}},
        {"a hostable form with a window already is only placed", {true, false, false}, {true, false, true}},
        {"a hostable form waiting for a window joins", {true, false, true}, {true, true, true}},
        // Its own answer decides: it stopped being an MDI child when it
        // adapted to the host.
        {"a hostable MDI child that does not wait stays out", {true, true, false}, {true, false, true}},
        {"a hostable MDI child that waits joins", {true, true, true}, {true, true, true}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const TFormReparentDecision decision = DecideFormReparent(row.facts);
        EXPECT_EQ(decision.bracketed, row.expected.bracketed);
        EXPECT_EQ(decision.registerChild, row.expected.registerChild);
        EXPECT_EQ(decision.throughSetHostWindow, row.expected.throughSetHostWindow);
    }
}

} // namespace

namespace {

class PlaceFormTest : public ::testing::Test, public interoptest::ManagerFixture
{
};

TEST_F(PlaceFormTest, OnlyFormsThatWaitForAHostWindowJoinTheChildren)
{
    // A framework MDI child, hosted: it waits for the host's window.
    TKDForm waiting(nullptr);
    waiting.SetFormStyle(fsMDIChild);
    waiting.show();
    ASSERT_TRUE(waiting.MustReparent());
    // A plain MDI child and a plain form.
    TForm plainChild;
    plainChild.SetFormStyle(fsMDIChild);
    TForm plain;

    EXPECT_NE(PlaceFormInHostWindow(&waiting, 0x10, manager), 0u);
    EXPECT_FALSE(waiting.MustReparent()) << "it has its window now";
    EXPECT_NE(PlaceFormInHostWindow(&plainChild, 0x11, manager), 0u);
    EXPECT_NE(PlaceFormInHostWindow(&plain, 0x12, manager), 0u);

    ASSERT_EQ(manager->GetChildCount(), 2);
    EXPECT_EQ(manager->GetChild(0), &waiting);
    EXPECT_EQ(manager->GetChild(1), &plainChild);
    EXPECT_EQ(plainChild.FormStyle(), fsNormal);
    EXPECT_TRUE(plainChild.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(plain.FormStyle(), fsNormal);
    EXPECT_FALSE(plain.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(manager->GetZOrderForm(manager->GetZOrderCount() - 1), &plainChild);

    // Placed again, a form that no longer waits is not registered twice.
    PlaceFormInHostWindow(&waiting, 0x10, manager);
    EXPECT_EQ(manager->GetChildCount(), 2);
}

} // namespace

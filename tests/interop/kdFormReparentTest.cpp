#include "interop/kdFormReparent.h"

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

// The name lists through which a word-processing body reaches the report's
// controls, over a report built in code and a host answering from tables.
#include "reportg/wordprocessing/generation/TRGWordProcessingLists.h"

#include "reportg/engine/support/LinesFixture.h"

#include <gtest/gtest.h>

using enginetest::Lines;

namespace {

// The steps build on each other: the lists must be built before a name can be found, and the calls
// on I1 change the run state that later checks read, so their order matters.
TEST(WordProcessing, CallbacksReachControlsByName)
{
    Lines f;
    TRGWordProcessingLists &lists = f.start().KindState<TRGWordProcessingLists>();
    lists.BuildWordProcessingLists();
    EXPECT_EQ(lists.WPIterations().size(), 1u);
    // The control is called "I1"; the small letter alone makes the search fail.
    EXPECT_EQ(TRGWordProcessingLists::FindByName(QStringLiteral("i1"), lists.WPIterations()), nullptr)
        << "names are exact";

    // Starts as true so that the false below must come from the call.
    bool has = true;
    quint32 counter = 7;
    lists.WPNextOccurrence(QStringLiteral("Inconnue"), has, counter);
    EXPECT_FALSE(has);
    EXPECT_EQ(counter, 7u) << "an unknown name leaves the counter";

    counter = 0;
    lists.WPNextOccurrence(QStringLiteral("I1"), has, counter);
    EXPECT_TRUE(has);
    EXPECT_EQ(counter, 1u);
    QString text;
    lists.GetWPFieldText(QStringLiteral("F1"), text);
    EXPECT_FALSE(text.isEmpty());
    // The variable still holds the text of F1, so an empty result shows that an unknown name
    // clears it.
    lists.GetWPFieldText(QStringLiteral("Inconnu"), text);
    EXPECT_TRUE(text.isEmpty());

    bool result = true;
    EXPECT_FALSE(lists.WPEvaluateCondition(QStringLiteral("Inconnu"), result));
    EXPECT_TRUE(lists.WPEvaluateCondition(QStringLiteral("I1"), result));
    EXPECT_FALSE(lists.WPIsBlankIteration(QStringLiteral("I1"), result));
    // Switched on after the lists were built: the answer for I1 changes at once, so it is read
    // from the control at each call.
    f.lines->SetBlankGeneration(true);
    EXPECT_TRUE(lists.WPIsBlankIteration(QStringLiteral("I1"), result));

    // Takes back the step made above, where the counter went from 0 to 1.
    lists.WPResetIteration(QStringLiteral("I1"));
    EXPECT_EQ(f.lines->RunState().OccurrenceNumber, 0u);
    lists.FreeWordProcessingLists();
    EXPECT_TRUE(lists.WPIterations().empty());
}

} // namespace

// A report run inside the host, seen from the host: the test application's
// THostTestReportRun loads a one-field report into a run bound to a managed
// counterpart and asks the field's value as the layout engine does. The
// request reaches the host's callback first; the run's own event answers
// only when the host refuses it or the run has no counterpart.
#include "HostScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using hosttest::HostCall;
using hosttest::HostScript;

constexpr int32_t kManagerId = 9;
constexpr int32_t kRunObjectId = 31;
constexpr int32_t kCounterpartId = 77;

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST(HostedReportRun, TheFieldValueIsAskedOfTheCounterpartFirst)
{
    struct Case
    {
        const char *why;
        // "assembly;class" given to the run.
        const char *names;
        // The host's answer to "NeedFieldData"; null leaves it unanswered.
        const char *answer;
        // The field's value, as the host reads it (CP1252).
        const char *value;
        bool counterpartMade;
    };
    const std::vector<Case> cases = {
        {"the counterpart answers", "HoteTest;HoteTest.Donnees", "y%#&1%#&Dupont SA%#&%#&%#&0%#&2%#&n", "Dupont SA",
         true},
        {"the counterpart refuses", "HoteTest;HoteTest.Donnees", "n", "valeur locale (\xE9v\xE9nement)", true},
        {"the counterpart answers nothing", "HoteTest;HoteTest.Donnees", nullptr, "valeur locale (\xE9v\xE9nement)",
         true},
        {"a run without managed names", "", "y%#&1%#&Dupont SA%#&%#&%#&0%#&2%#&n", "valeur locale (\xE9v\xE9nement)",
         false},
    };

    InteropLibrary lib(QUENOR_INTEROP_HOSTAPP_LIBRARY);
    ASSERT_EQ(lib.error, "");
    HostScript &host = HostScript::instance();
    ASSERT_EQ(lib.InitializeLibrary(), 0) << lib.lastException();
    int32_t manager = -1;
    int32_t managerObject = -1;
    ASSERT_EQ(lib.CreateNativeObject("TNativeFormManager", kManagerId, &HostScript::callback, &manager, &managerObject),
              0)
        << lib.lastException();
    int32_t runConnector = -1;
    int32_t runObject = -1;
    ASSERT_EQ(lib.CreateNativeObject("THostTestReportRun", kRunObjectId, &HostScript::callback, &runConnector,
                                     &runObject),
              0)
        << lib.lastException();
    ASSERT_GT(runConnector, 0);

    // The counterpart the host makes for a run: its id and the callback
    // that reaches it.
    host.answers["CreateManagedObject"] =
        std::to_string(kCounterpartId) + ";" + std::to_string(reinterpret_cast<std::uintptr_t>(&HostScript::callback));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        host.calls.clear();
        if (c.answer)
            host.answers["NeedFieldData"] = c.answer;
        else
            host.answers.erase("NeedFieldData");

        EXPECT_EQ(hosttest::sendCommand(lib, runConnector, "Generer", c.names), c.value) << lib.lastException();

        const std::vector<HostCall> made = host.callsOf("CreateManagedObject");
        const std::vector<HostCall> asked = host.callsOf("NeedFieldData");
        if (!c.counterpartMade) {
            EXPECT_TRUE(made.empty());
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].managedId, kManagerId);
        EXPECT_TRUE(contains(made[0].argument, "HoteTest;HoteTest.Donnees;")) << made[0].argument;
        // Asked once, of the counterpart, with the field and its iteration;
        // the counterpart is released when the run ends.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].managedId, kCounterpartId);
        EXPECT_TRUE(contains(asked[0].argument, "%#&CLIENTS%#&")) << asked[0].argument;
        EXPECT_TRUE(contains(asked[0].argument, "%#&RaisonSociale%#&")) << asked[0].argument;
        ASSERT_FALSE(host.callsOf("Destroy").empty());
        EXPECT_EQ(host.callsOf("Destroy").back().managedId, kCounterpartId);
    }
    EXPECT_EQ(lib.FreeNativeObject(runObject), 0) << lib.lastException();
    EXPECT_EQ(lib.FinalizeLibrary(), 0) << lib.lastException();
}

} // namespace

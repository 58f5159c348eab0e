// The native form manager as a host drives it: created by name, sent
// commands and messages, freed; only the C exports are used.
#include "HostScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hosttest::HostScript;

// Every test starts with an initialized library and one manager, created under managed id 9. Two
// native ids come back: commands and messages go through connector, while freeing takes manager.
class ManagerThroughTheHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(lib.error, "");
        // The static callback records into this single shared instance. It is reset before the
        // manager is created, so calls made during creation would be recorded as well.
        HostScript::instance() = HostScript();
        ASSERT_EQ(lib.InitializeLibrary(), 0);
        ASSERT_EQ(lib.CreateNativeObject("TNativeFormManager", 9, &HostScript::callback, &connector, &manager), 0)
            << lib.lastException();
        ASSERT_GT(connector, 0);
        ASSERT_GT(manager, 0);
    }
    void TearDown() override { lib.FinalizeLibrary(); }

    // Result of a command; "<failed>" when the export failed.
    std::string send(const char *command, const char *argument = "")
    {
        return hosttest::sendCommand(lib, connector, command, argument);
    }
    // A reference to the live list, so a test can clear it between two steps.
    static std::vector<hosttest::HostCall> &calls() { return HostScript::instance().calls; }

    InteropLibrary lib;
    int32_t connector = -1;
    int32_t manager = -1;
};

TEST_F(ManagerThroughTheHost, CommandsWithoutMainForm)
{
    EXPECT_EQ(send("CloseQuery"), "");
    EXPECT_EQ(send("Close"), "1");
    EXPECT_EQ(send("Initialize"), "");
    EXPECT_EQ(send("MainWindowClosing", "1"), "");
    // Covers creation as well as the four commands: none of them called the host back.
    EXPECT_TRUE(calls().empty());
}

TEST_F(ManagerThroughTheHost, ASecondManagerIsRefused)
{
    int32_t secondConnector = 0, second = 0;
    EXPECT_EQ(lib.CreateNativeObject("TNativeFormManager", 10, &HostScript::callback, &secondConnector, &second),
              QUENOR_E_UNEXPECTED);
    // The text crosses in CP1252, hence the single bytes 0xEA and 0xE9 for the accented letters.
    EXPECT_NE(lib.lastException().find("TNativeFormManager.Create : Ne doit pas \xEAtre appel\xE9 deux fois"),
              std::string::npos)
        << lib.lastException();
    // A refused creation must leave the first manager and its connector working.
    EXPECT_EQ(send("Close"), "1") << "the first one still answers";
}

TEST_F(ManagerThroughTheHost, TheIdleNoticeIsHandledAndCancelModeIsNot)
{
    // 7 is neither answer, so reading 1 afterwards proves that the export wrote the value.
    int32_t handled = 7;
    EXPECT_EQ(lib.Win32MsgManagedWorldToNativeObject(connector, 0, 1380, 0, 0, &handled), 0);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(lib.Win32MsgManagedWorldToNativeObject(connector, 0, 1381, 0, 0, &handled), 0);
    EXPECT_EQ(handled, 0);
    // Set again because the previous message left 0, which would hide a call that writes nothing.
    handled = 7;
    EXPECT_EQ(lib.Win32MsgManagedWorldToNativeObject(connector, 0, 0x100, 0, 0, &handled), 0);
    EXPECT_EQ(handled, 0) << "Qt does its own keys";
}

TEST_F(ManagerThroughTheHost, SetApplicationHandleAnswersWithTheHelpFilesThenFreeingSaysDestroy)
{
    EXPECT_EQ(send("SetApplicationHandle", "4660"), "");
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].command, "SetHelpFile");
    EXPECT_EQ(calls()[1].command, "SetDefaultHelpPage");
    // The callback carries the managed id given at creation, 9, and not the native id in manager.
    EXPECT_EQ(calls()[0].managedId, 9);
    // Drops the two help calls so that the count below covers only what freeing causes.
    calls().clear();
    EXPECT_EQ(lib.FreeNativeObject(manager), 0) << lib.lastException();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].command, "Destroy");
    EXPECT_EQ(calls()[0].managedId, 9);
    // Gone: a new one may be made.
    int32_t c = 0, m = 0;
    // Succeeds only because the first manager was freed; ASecondManagerIsRefused shows the refusal
    // while one is alive.
    EXPECT_EQ(lib.CreateNativeObject("TNativeFormManager", 11, &HostScript::callback, &c, &m), 0) << lib.lastException();
}

} // namespace

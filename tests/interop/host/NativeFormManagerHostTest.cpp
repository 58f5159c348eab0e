// The native form manager as a host drives it: created by name, sent
// commands and messages, freed; only the C exports are used.
#include "InteropLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct HostCall
{
    int32_t managedId;
    std::string command;
    std::string argument;
};

std::vector<HostCall> g_calls;

int32_t recordingHost(int32_t managedId, const char *command, const char *argument, const char *, char **,
                      char **)
{
    g_calls.push_back({managedId, command, argument});
    return 0;
}

class ManagerThroughTheHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(lib.error, "");
        g_calls.clear();
        ASSERT_EQ(lib.InitializeLibrary(), 0);
        ASSERT_EQ(lib.CreateNativeObject("TNativeFormManager", 9, recordingHost, &connector, &manager), 0)
            << lib.lastException();
        ASSERT_GT(connector, 0);
        ASSERT_GT(manager, 0);
    }
    void TearDown() override { lib.FinalizeLibrary(); }

    // Result of a command; "<failed>" when the export failed.
    std::string send(const char *command, const char *argument = "")
    {
        char *result = nullptr;
        char *business = nullptr;
        if (lib.ManagedWorldToNativeObject(connector, command, argument, "", &result, &business) != 0)
            return "<failed>";
        std::string text = result;
        std::free(result);
        std::free(business);
        return text;
    }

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
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(ManagerThroughTheHost, ASecondManagerIsRefused)
{
    int32_t secondConnector = 0, second = 0;
    EXPECT_EQ(lib.CreateNativeObject("TNativeFormManager", 10, recordingHost, &secondConnector, &second),
              QUENOR_E_UNEXPECTED);
    EXPECT_NE(lib.lastException().find("TNativeFormManager.Create : Ne doit pas \xEAtre appel\xE9 deux fois"),
              std::string::npos)
        << lib.lastException();
    EXPECT_EQ(send("Close"), "1") << "the first one still answers";
}

TEST_F(ManagerThroughTheHost, TheIdleNoticeIsHandledAndCancelModeIsNot)
{
    int32_t handled = 7;
    EXPECT_EQ(lib.Win32MsgManagedWorldToNativeObject(connector, 0, 1380, 0, 0, &handled), 0);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(lib.Win32MsgManagedWorldToNativeObject(connector, 0, 1381, 0, 0, &handled), 0);
    EXPECT_EQ(handled, 0);
    handled = 7;
    EXPECT_EQ(lib.Win32MsgManagedWorldToNativeObject(connector, 0, 0x100, 0, 0, &handled), 0);
    EXPECT_EQ(handled, 0) << "Qt does its own keys";
}

TEST_F(ManagerThroughTheHost, SetApplicationHandleAnswersWithTheHelpFilesThenFreeingSaysDestroy)
{
    EXPECT_EQ(send("SetApplicationHandle", "4660"), "");
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].command, "SetHelpFile");
    EXPECT_EQ(g_calls[1].command, "SetDefaultHelpPage");
    EXPECT_EQ(g_calls[0].managedId, 9);
    g_calls.clear();
    EXPECT_EQ(lib.FreeNativeObject(manager), 0) << lib.lastException();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].command, "Destroy");
    EXPECT_EQ(g_calls[0].managedId, 9);
    // Gone: a new one may be made.
    int32_t c = 0, m = 0;
    EXPECT_EQ(lib.CreateNativeObject("TNativeFormManager", 11, recordingHost, &c, &m), 0) << lib.lastException();
}

} // namespace

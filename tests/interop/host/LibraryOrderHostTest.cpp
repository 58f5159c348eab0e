// Calls a host makes out of order: what needs the toolkit (forms, the form
// manager, commands and window messages) outside InitializeLibrary ...
// FinalizeLibrary, or once the native application terminated, fails with a
// kept failure that says why, and the host's process goes on.
#include "HostScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hosttest::HostScript;

class WrongOrders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(lib.error, "");
        HostScript::instance() = HostScript();
    }

    void createManager()
    {
        ASSERT_EQ(lib.CreateNativeObject("TNativeFormManager", 9, &HostScript::callback, &managerConnector,
                                         &manager),
                  QUENOR_S_OK)
            << lib.lastException();
    }

    struct Call
    {
        const char *what;
        // The export that fails, as the kept failure names it.
        const char *exportName;
        std::function<int32_t()> call;
    };
    std::vector<Call> formCalls()
    {
        return {
            {"a form", "CreateNativeObject",
             [this] {
                 int32_t connector = 0, object = 0;
                 const int32_t code = lib.CreateNativeObject("THostTestChild", 20, &HostScript::callback,
                                                             &connector, &object);
                 EXPECT_EQ(connector, -1);
                 EXPECT_EQ(object, -1);
                 return code;
             }},
            {"the form manager", "CreateNativeObject",
             [this] {
                 int32_t connector = 0, object = 0;
                 return lib.CreateNativeObject("TNativeFormManager", 10, &HostScript::callback, &connector, &object);
             }},
        };
    }
    std::vector<Call> managerCalls()
    {
        return {
            {"a command to the manager", "ManagedWorldToNativeObject",
             [this] {
                 char *result = nullptr, *business = nullptr;
                 const int32_t code =
                     lib.ManagedWorldToNativeObject(managerConnector, "Initialize", "", "", &result, &business);
                 EXPECT_EQ(result, nullptr);
                 EXPECT_EQ(business, nullptr);
                 return code;
             }},
            {"an idle message to the manager", "Win32MsgManagedWorldToNativeObject",
             [this] {
                 int32_t handled = 7;
                 const int32_t code = lib.Win32MsgManagedWorldToNativeObject(managerConnector, 0, 1380, 0, 0, &handled);
                 EXPECT_EQ(handled, 7);
                 return code;
             }},
        };
    }
    // Each call fails with "<export> : <cause>", the process alive.
    void expectRefused(const std::vector<Call> &calls, const std::string &cause)
    {
        for (const Call &c : calls) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.call(), QUENOR_E_UNEXPECTED);
            const std::string xml = lib.lastException();
            EXPECT_NE(xml.find("ClassName=\"EInvalidOperation\""), std::string::npos) << xml;
            EXPECT_NE(xml.find(std::string("Message=\"") + c.exportName + " : " + cause + "\""), std::string::npos)
                << xml;
        }
    }

    InteropLibrary lib{QUENOR_INTEROP_HOSTAPP_LIBRARY};
    int32_t manager = -1;
    int32_t managerConnector = -1;
};

// Texts cross in CP1252: "é" is the byte 0xE9.
const char *const kNotInitialized = "la biblioth\xE8que n'est pas initialis\xE9" "e (InitializeLibrary d'abord)";
const char *const kFinalized = "la biblioth\xE8que est finalis\xE9" "e (FinalizeLibrary a \xE9t\xE9 appel\xE9)";
const char *const kTerminated = "l'application native est termin\xE9" "e";

TEST_F(WrongOrders, BeforeInitializeLibrary)
{
    expectRefused(formCalls(), kNotInitialized);
    // Nothing was left half-made: the host's life starts as it should.
    ASSERT_EQ(lib.InitializeLibrary(), QUENOR_S_OK) << lib.lastException();
    createManager();
    EXPECT_EQ(hosttest::sendCommand(lib, managerConnector, "CloseQuery"), "");
    EXPECT_EQ(lib.FinalizeLibrary(), QUENOR_S_OK) << lib.lastException();
}

TEST_F(WrongOrders, AfterFinalizeLibrary)
{
    ASSERT_EQ(lib.InitializeLibrary(), QUENOR_S_OK) << lib.lastException();
    createManager();
    ASSERT_EQ(lib.FinalizeLibrary(), QUENOR_S_OK) << lib.lastException();
    expectRefused(formCalls(), kFinalized);
    expectRefused(managerCalls(), kFinalized);
    // Freeing the manager needs no toolkit; it tells the host it is gone.
    EXPECT_EQ(lib.FreeNativeObject(manager), QUENOR_S_OK) << lib.lastException();
    EXPECT_EQ(HostScript::instance().callsOf("Destroy").size(), 1u);
    // A second life in the same process.
    ASSERT_EQ(lib.InitializeLibrary(), QUENOR_S_OK) << lib.lastException();
    createManager();
    EXPECT_EQ(hosttest::sendCommand(lib, managerConnector, "CloseQuery"), "");
    EXPECT_EQ(lib.FinalizeLibrary(), QUENOR_S_OK) << lib.lastException();
}

TEST_F(WrongOrders, AfterTheNativeApplicationTerminates)
{
    ASSERT_EQ(lib.InitializeLibrary(), QUENOR_S_OK) << lib.lastException();
    createManager();
    ASSERT_EQ(hosttest::sendCommand(lib, managerConnector, "NativeTerminate"), "");
    ASSERT_EQ(HostScript::instance().callsOf("Terminate").size(), 1u);
    expectRefused(formCalls(), kTerminated);
    expectRefused(managerCalls(), kTerminated);
    // Refused without a new failure: the host still reads the last one.
    EXPECT_EQ(lib.InitializeLibrary(), QUENOR_E_UNEXPECTED);
    EXPECT_NE(lib.lastException().find(std::string("Win32MsgManagedWorldToNativeObject : ") + kTerminated),
              std::string::npos);
    EXPECT_EQ(lib.FinalizeLibrary(), QUENOR_S_OK) << lib.lastException();
}

} // namespace

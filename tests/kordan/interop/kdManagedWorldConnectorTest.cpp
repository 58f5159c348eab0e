/*
 * Drives TKDManagedWorldConnector against a scripted host instead of a real one. A test puts the
 * answers in a HostScript, binds a connector to scriptedHost with an id and a callback, then calls
 * through CallManagedWorld and its variants; scriptedHost records what arrived and hands back the
 * scripted texts. The callback takes no context pointer, so it finds its script through g_script,
 * which the fixture sets before a test and clears after it. The FindConnector test needs no host
 * and checks how a connector is found among an owner's components.
 */
#include "kordan/interop/kdManagedWorldConnector.h"
#include "platform/rtl/FpuControlWord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The host's side, scripted: every call recorded, answers from the table.
struct HostCall
{
    std::int32_t managedId;
    std::string command;
    std::string argument;
    // Read on entry to the host, so a test can compare it with the word its caller had set.
    std::uint16_t controlWord;
};

struct HostScript
{
    std::vector<HostCall> calls;
    // In HostFailures a nonzero code makes the connector ask "GetLastException" next, and
    // errorCode then says whether that question itself succeeded.
    std::int32_t code = 0;        // answer to every command
    std::int32_t errorCode = 0;   // answer to "GetLastException"
    const char *errorText = nullptr;
    const char *result = nullptr;
    const char *result2 = nullptr;
    std::function<void()> during; // run inside the first call
};

// Set only while a fixture test runs. scriptedHost uses it unchecked, so no connector may still be
// bound to scriptedHost once TearDown has cleared it.
HostScript *g_script = nullptr;

// Gives a fresh malloc block that passes to the caller with the pointer; the script keeps no hold
// on it. A null text stays a null pointer, which lets a test tell "no answer" from an empty one.
char *hostBlock(const char *text)
{
    if (!text)
        return nullptr;
    char *block = static_cast<char *>(std::malloc(std::strlen(text) + 1));
    std::strcpy(block, text);
    return block;
}

std::int32_t scriptedHost(std::int32_t managedId, const char *command, const char *argument, const char *,
                          char **result, char **result2)
{
    // Recorded before any branch, so the "GetLastException" question counts as a call too: a
    // failed command leaves two entries, itself and the question.
    g_script->calls.push_back({managedId, command, argument, FpuControlWord()});
    if (std::strcmp(command, "GetLastException") == 0) {
        *result = hostBlock(g_script->errorText);
        return g_script->errorCode;
    }
    if (g_script->during) {
        // Taken out of the script before it runs, because it calls back into this function; left
        // in place it would start itself again without end. A moved-from std::function has no
        // specified content, hence the explicit null.
        auto during = std::move(g_script->during);
        g_script->during = nullptr;
        during();
    }
    *result = hostBlock(g_script->result);
    *result2 = hostBlock(g_script->result2);
    return g_script->code;
}

class ManagedWorldConnector : public ::testing::Test
{
protected:
    void SetUp() override { g_script = &script; }
    void TearDown() override
    {
        // Unbound, so that freeing the fixture's connector calls nobody.
        connector.SetManagedId(0);
        connector.SetCallback(nullptr);
        g_script = nullptr;
    }

    // Binds on request rather than in SetUp, so a test that never calls it works on an unbound
    // connector.
    TKDManagedWorldConnector *bound(std::int32_t managedId)
    {
        connector.SetManagedId(managedId);
        connector.SetCallback(scriptedHost);
        return &connector;
    }

    HostScript script;
    TKDManagedWorldConnector connector{nullptr};
};

TEST_F(ManagedWorldConnector, AnUnboundConnectorCallsNobody)
{
    // Starts with an old text so that an empty result proves the call cleared it, even with no
    // host to answer.
    QString result = QStringLiteral("ancien");
    CallManagedWorld(&connector, QStringLiteral("SetText"), QStringLiteral("x"), false, result);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(script.calls.empty());
}

TEST_F(ManagedWorldConnector, ACallCarriesIdAndCp1252TextsAndTakesBothAnswers)
{
    script.result = "r\xE9ponse";
    script.result2 = "deux";
    const std::uint16_t saved = FpuControlWord();
    const std::uint16_t callerWord = 0x037F;
    SetFpuControlWord(callerWord);
    QString result, result2;
    CallManagedWorldEx(bound(42), QStringLiteral("SetText"), QStringLiteral("Société"), QString(), result2, false,
                       result);
    const std::uint16_t after = FpuControlWord();
    // Put back before the assertions: a failing ASSERT leaves the test at once and would let the
    // changed word leak into later tests.
    SetFpuControlWord(saved);
    ASSERT_EQ(script.calls.size(), 1u);
    EXPECT_EQ(script.calls[0].managedId, 42);
    EXPECT_EQ(script.calls[0].command, "SetText");
    EXPECT_EQ(script.calls[0].argument, "Soci\xE9t\xE9");
    EXPECT_EQ(result, QStringLiteral("réponse"));
    EXPECT_EQ(result2, QStringLiteral("deux"));
#if defined(__i386__) || defined(__x86_64__)
    // The word is switched for the host only: it sees kHostFpuControlWord, and the caller finds
    // its own 0x037F again on return.
    EXPECT_EQ(script.calls[0].controlWord, kHostFpuControlWord);
    EXPECT_EQ(after, callerWord);
#endif
    EXPECT_EQ(connector.ManagedId(), 42);
}

// Answers read back exactly as the host gave them call after call, whatever
// was answered before, and an answer the caller changes leaves later ones
// alone.
TEST_F(ManagedWorldConnector, RepeatedAnswersReadAsGiven)
{
    bound(3);
    const std::string longAnswer(100, 'y');
    struct Step
    {
        const char *why;
        const char *answer;
        QString expected;
    };
    const Step steps[] = {
        {"first", "1", QStringLiteral("1")},
        {"again", "1", QStringLiteral("1")},
        {"same length", "2", QStringLiteral("2")},
        {"longer, same start", "21", QStringLiteral("21")},
        {"shorter again", "2", QStringLiteral("2")},
        {"CP1252", "r\xE9ponse", QStringLiteral("réponse")},
        {"one CP1252 character", "\xE9", QStringLiteral("é")},
        {"long", longAnswer.c_str(), QString::fromStdString(longAnswer)},
        {"none", nullptr, QString()},
        {"empty", "", QString()},
        {"back to the first", "1", QStringLiteral("1")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.why);
        script.result = step.answer;
        // An old text again, so the null and empty answers must really overwrite it.
        QString result = QStringLiteral("ancien");
        CallManagedWorld(&connector, QStringLiteral("Get"), QString(), false, result);
        EXPECT_EQ(result, step.expected);
        result.append(QStringLiteral("modifié"));
    }
    // The last step answered "1" and then appended to its result. If that had reached a text held
    // by the connector, this call would read "1modifié".
    script.result = "1";
    QString result;
    CallManagedWorld(&connector, QStringLiteral("Get"), QString(), false, result);
    EXPECT_EQ(result, QStringLiteral("1"));
}

TEST_F(ManagedWorldConnector, AOneShotCallSendsTheOldIdAndUnbindsAfter)
{
    bound(9);
    // Runs while "Destroy" is still inside the host. The nested call arrives with id 0, so the id
    // is cleared before the host is entered, but it does arrive, so the callback is dropped only
    // afterwards. "Apres" then reaches nobody and the count stays at 2.
    script.during = [this] {
        QString inner;
        CallManagedWorld(&connector, QStringLiteral("Inner"), QString(), false, inner);
    };
    QString result;
    CallManagedWorld(&connector, QStringLiteral("Destroy"), QString(), true, result);
    ASSERT_EQ(script.calls.size(), 2u);
    EXPECT_EQ(script.calls[0].managedId, 9);
    EXPECT_EQ(script.calls[1].command, "Inner");
    EXPECT_EQ(script.calls[1].managedId, 0);
    EXPECT_EQ(connector.Callback(), nullptr);
    CallManagedWorld(&connector, QStringLiteral("Apres"), QString(), false, result);
    EXPECT_EQ(script.calls.size(), 2u);
}

TEST_F(ManagedWorldConnector, HostFailures)
{
    struct Case
    {
        const char *why;
        std::int32_t code, errorCode;
        const char *errorText;
        const char *expected; // null: no exception
    };
    // Code 5 with errorCode 0 gives the host's text as the message. With errorCode 3 that text is
    // ignored and the message carries the command's own code, 5 and not 3. A null text raises
    // nothing. "d\xE9" is split from "faut" because the hex escape would otherwise take in the
    // letters f and a.
    const Case cases[] = {
        {"described", 5, 0, "d\xE9" "faut", "Erreur lors d'un appel vers le monde managé. défaut"},
        {"not even described", 5, 3, "ignoré", "Erreur lors d'un appel vers le monde managé code 5"},
        {"described as nothing: counts as done", 5, 0, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A new script also empties calls, so each case counts from zero. g_script stays valid
        // because the object is assigned to, not replaced.
        script = HostScript();
        script.code = c.code;
        script.errorCode = c.errorCode;
        script.errorText = c.errorText;
        QString result;
        try {
            CallManagedWorld(bound(3), QStringLiteral("SetMenu"), QString(), false, result);
            EXPECT_EQ(c.expected, nullptr);
        } catch (const EKDManagedWorldError &e) {
            ASSERT_NE(c.expected, nullptr) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.expected));
        }
        ASSERT_EQ(script.calls.size(), 2u);
        EXPECT_EQ(script.calls[1].command, "GetLastException");
        EXPECT_EQ(script.calls[1].managedId, 3);
    }
}

TEST_F(ManagedWorldConnector, CallWithArgsJoinsWithSemicolonsUnescaped)
{
    QString result;
    // The first argument holds a semicolon of its own: two arguments give "a;b;c", the same text
    // three would give.
    bound(1)->CallWithArgs(QStringLiteral("CreateManagedObject"), {QStringLiteral("a;b"), QStringLiteral("c")},
                           result);
    ASSERT_EQ(script.calls.size(), 1u);
    EXPECT_EQ(script.calls[0].argument, "a;b;c");
}

TEST_F(ManagedWorldConnector, FreeingABoundConnectorSendsDestroyOnce)
{
    // Not the fixture's connector, since the delete has to happen while g_script is still set and
    // can record the call.
    auto *owned = new TKDManagedWorldConnector(nullptr);
    owned->SetManagedId(12);
    owned->SetCallback(scriptedHost);
    delete owned;
    ASSERT_EQ(script.calls.size(), 1u);
    EXPECT_EQ(script.calls[0].command, "Destroy");
    EXPECT_EQ(script.calls[0].managedId, 12);
}

// Passes on a connector it does not own, or null, to stand for components that give access to one
// without being one.
class TProviderOfConnector : public TComponent, public IKDConnectorProvider
{
public:
    TProviderOfConnector(TComponent *owner, TKDManagedWorldConnector *connector)
        : TComponent(owner), m_connector(connector)
    {
    }
    TKDManagedWorldConnector *GetConnector() override { return m_connector; }

private:
    TKDManagedWorldConnector *m_connector;
};

TEST(FindConnector, OwnedConnectorElseTheFirstProviderThatGivesOne)
{
    TComponent owner(nullptr);
    EXPECT_EQ(FindConnector(&owner), nullptr);
    new TComponent(&owner);
    // A provider with nothing to give comes before the useful one, so the search has to go past
    // it.
    new TProviderOfConnector(&owner, nullptr);
    TKDManagedWorldConnector elsewhere(nullptr);
    new TProviderOfConnector(&owner, &elsewhere);
    EXPECT_EQ(FindConnector(&owner), &elsewhere);
    auto *own = new TKDManagedWorldConnector(&owner);
    // The provider comes first in the owner's list.
    EXPECT_EQ(FindConnector(&owner), &elsewhere);
    TComponent other(nullptr);
    // Moved to an owner with no provider, the same connector is now found itself. It has to leave
    // the first owner's list before it enters the other.
    own->Owner()->RemoveComponent(own);
    other.InsertComponent(own);
    EXPECT_EQ(FindConnector(&other), own);
}

} // namespace

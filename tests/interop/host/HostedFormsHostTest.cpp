// Forms inside the host, seen from the host: a test application built on
// the bridge's exports (its forms THostTestChild, THostTestOtherChild,
// THostTestDialog and THostTestPlainChild) loaded with dlopen; the host
// opens its forms by name, answers their "CreateHost" and sends them
// commands. What the application object shows is written to the error
// output, which the tests read.
#include "HostScript.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

using hosttest::HostCall;
using hosttest::HostScript;

// The manager's own id on the host's side. Forms get other ids from the host's "CreateHost" answer
// (101, 102), so the managedId of a recorded call tells whether it went to the manager or to a
// form's window.
constexpr int32_t kManagerId = 9;

// What the host learns of a form from its "CreateHost".
struct HostedForm
{
    // The id the test answered with; calls about this form's window carry it as their managedId.
    int32_t hostId = 0;
    // Names the form for exports that take a native object, such as GetHwndOfNativeControl. It
    // stays -1 when open saw no "CreateHost".
    int32_t nativeObject = -1;
    // Names the form for commands given to send. It is a different id from nativeObject, and the
    // two can't be swapped.
    int32_t connector = -1;
};

// The value of attribute name in an element's text; empty when missing.
std::string attributeOf(const std::string &xml, const std::string &name)
{
    // The leading blank and the trailing =" make the whole attribute name match, not the tail of a
    // longer one.
    const std::string start = " " + name + "=\"";
    const size_t from = xml.find(start);
    if (from == std::string::npos)
        return {};
    const size_t valueStart = from + start.size();
    // In <R Id="12"/>, looking for Id, the start is found at 2 and is 5 long, so the value begins
    // at 7; the closing quote is at 9, which leaves 2 characters, "12". Entities such as &quot;
    // are not decoded.
    return xml.substr(valueStart, xml.find('"', valueStart) - valueStart);
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// Each test starts with a fresh script, an initialized library and one form manager, and ends with
// the library finalized. Tests drive forms through open, place, send and idle, then read what the
// host was told from the recorded calls.
class FormsThroughTheHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(lib.error, "");
        // The script is one object for the whole process, so calls, answers and the hook left by
        // an earlier test are dropped here, before the library can call the host again.
        host() = HostScript();
        ASSERT_EQ(lib.InitializeLibrary(), 0) << lib.lastException();
        // Two ids come back: manager takes the commands and messages, managerObject names the
        // object itself.
        ASSERT_EQ(lib.CreateNativeObject("TNativeFormManager", kManagerId, &HostScript::callback, &manager,
                                         &managerObject),
                  0)
            << lib.lastException();
    }
    void TearDown() override
    {
        // A hook may hold references to locals of the test body, which are gone by now, and
        // finalizing still calls the host ("Destroy" for the remaining children), so the hook goes
        // first.
        host().whileHandling = {};
        finalize();
    }
    void finalize()
    {
        // A test that checks what the end does calls this itself; the call from TearDown then does
        // nothing.
        if (finalized)
            return;
        finalized = true;
        EXPECT_EQ(lib.FinalizeLibrary(), 0) << lib.lastException();
    }

    static HostScript &host() { return HostScript::instance(); }
    std::string send(int32_t connector, const char *command, const char *argument = "")
    {
        return hosttest::sendCommand(lib, connector, command, argument);
    }
    std::string toManager(const char *command, const char *argument = "") { return send(manager, command, argument); }
    // The host's idle notice: Qt's pending work, posted releases included.
    void idle()
    {
        int32_t handled = 0;
        // The handled flag is not checked, but it must be passed: the export refuses a null
        // pointer there.
        EXPECT_EQ(lib.Win32MsgManagedWorldToNativeObject(manager, 0, 1380, 0, 0, &handled), 0);
    }
    // "OpenChild" with argument, the host answering "CreateHost" with hostId.
    HostedForm open(const std::string &argument, int32_t hostId)
    {
        // The answer stays in the table until replaced, so a later "OpenChild" that asks for a
        // window gets the same id.
        host().answers["CreateHost"] =
            "<CreateHostEventResult NativeObjectHostUniqueId=\"" + std::to_string(hostId) + "\"/>";
        // Counted beforehand, because calls of earlier opens stay in the record; exactly one more
        // must follow.
        const size_t asked = host().callsOf("CreateHost").size();
        // An empty result also proves that the export succeeded, since a failure would read
        // "<failed>".
        EXPECT_EQ(toManager("OpenChild", argument.c_str()), "");
        const std::vector<HostCall> made = host().callsOf("CreateHost");
        HostedForm form;
        if (made.size() != asked + 1) {
            // The failure doesn't stop the caller: it goes on with a form whose ids are still -1.
            ADD_FAILURE() << "no window asked for " << argument;
            return form;
        }
        form.hostId = hostId;
        // The last "CreateHost" is the one just made. A missing attribute gives an empty text,
        // which atoi turns into 0.
        form.nativeObject = std::atoi(attributeOf(made.back().argument, "NativeObjectPointer").c_str());
        form.connector = std::atoi(attributeOf(made.back().argument, "NativeObjectConnectorPointer").c_str());
        return form;
    }
    // The host puts the form in its window: from then on one of the
    // manager's children.
    void place(const HostedForm &form)
    {
        uintptr_t wnd = 0;
        // Asking for the window handle is what does the placing; the handle itself is not used.
        EXPECT_EQ(lib.GetHwndOfNativeControl(form.nativeObject, 0x10, &wnd), 0) << lib.lastException();
    }
    // The arguments of the calls named command sent to managedId.
    static std::vector<std::string> argumentsTo(int32_t managedId, const std::string &command)
    {
        std::vector<std::string> found;
        for (const HostCall &call : host().callsOf(command))
            if (call.managedId == managedId)
                found.push_back(call.argument);
        // The order of the calls is kept, so back() is the latest argument sent.
        return found;
    }
    static size_t countTo(int32_t managedId, const std::string &command)
    {
        return argumentsTo(managedId, command).size();
    }

    InteropLibrary lib{QUENOR_INTEROP_HOSTAPP_LIBRARY};
    int32_t manager = -1;
    int32_t managerObject = -1;
    // Set once finalize has run, so the library is ended a single time per test.
    bool finalized = false;
};

// The cases run one after another on the same manager, and the error output is captured around all
// of them: none may leave an "Erreur :" or "Message :" line.
TEST_F(FormsThroughTheHost, ManagerCommandsThatReachTheApplication)
{
    struct Case
    {
        const char *why;
        const char *command;
        const char *argument;
        // The dialog closed with 1 gives an empty result, the one closed with 2 gives "2".
        const char *result;
        // The call the host then receives, and to whom.
        const char *hostCommand;
        // The managedId expected: 101 for the form's window, kManagerId for the manager.
        int32_t to;
        const char *hostArgument;
    };
    const std::vector<Case> cases = {
        {"ShowDialog closed with OK", "ShowDialog", "THostTestDialog;1", "", nullptr, 0, nullptr},
        {"ShowDialog closed with Cancel", "ShowDialog", "THostTestDialog;2", "2", nullptr, 0, nullptr},
        {"OpenChild splits its parameters at blanks", "OpenChild", "THostTestChild;a b", "", "SetText", 101, "a;b"},
        {"IdDomainChanged goes back as SetIdDomain", "IdDomainChanged", "12", "", "SetIdDomain", kManagerId, "12"},
    };
    host().answers["CreateHost"] = "<CreateHostEventResult NativeObjectHostUniqueId=\"101\"/>";
    testing::internal::CaptureStderr();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Without this, a call left by an earlier case could satisfy the check on received.
        host().calls.clear();
        EXPECT_EQ(toManager(c.command, c.argument), c.result);
        if (c.hostCommand) {
            const std::vector<std::string> received = argumentsTo(c.to, c.hostCommand);
            EXPECT_EQ(received.empty() ? "<none>" : received.back(), c.hostArgument);
        }
        // Pending work of this case is done before the next one starts.
        idle();
    }
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(contains(output, "Erreur :") || contains(output, "Message :")) << output;
}

TEST_F(FormsThroughTheHost, AnUnknownCommandReachesTheHandlerAndTheExportSucceeds)
{
    testing::internal::CaptureStderr();
    // The empty result, not "<failed>", shows that the export succeeded; the error appears only in
    // the application's output.
    EXPECT_EQ(toManager("X", "a"), "");
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(output, "Commande X inconnue")) << output;
}

TEST_F(FormsThroughTheHost, ShowingAChildAsksTheHostForAWindowAndKeepsItsId)
{
    const HostedForm form = open("THostTestChild;Fiche", 101);
    const std::vector<HostCall> created = host().callsOf("CreateHost");
    // Fatal, because created[0] is read next.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].managedId, kManagerId);
    EXPECT_TRUE(std::regex_match(created[0].argument,
                                 std::regex("<CreateHostEventArgs Title=\"Fiche\" DestinationSwapper=\"Current\" "
                                            "NativeObjectPointer=\"[1-9][0-9]*\" "
                                            "NativeObjectConnectorPointer=\"[1-9][0-9]*\"/>\n")))
        << created[0].argument;
    // The pattern accepts any two positive ids, so their being different is checked apart.
    EXPECT_NE(form.nativeObject, form.connector);
    // From then on the form talks to the host's window.
    for (size_t i = 1; i < host().calls.size(); ++i)
        EXPECT_EQ(host().calls[i].managedId, 101) << host().calls[i].command;
    ASSERT_FALSE(argumentsTo(101, "SetText").empty());
    EXPECT_EQ(argumentsTo(101, "SetText").back(), "Fiche");

    // Placed, it is found again by class: no second window, a new caption.
    place(form);
    // The checks below must see only what the second "OpenChild" causes.
    host().calls.clear();
    EXPECT_EQ(toManager("OpenChild", "THostTestChild;Autre"), "");
    EXPECT_TRUE(host().callsOf("CreateHost").empty());
    ASSERT_FALSE(argumentsTo(101, "SetText").empty());
    EXPECT_EQ(argumentsTo(101, "SetText").back(), "Autre");
}

// Both forms are opened before any idle time, then one idle must raise each of them once, in the
// order they were shown. The last one shown is the active form.
TEST_F(FormsThroughTheHost, EachShownFormGoesOnTopOfTheStacking)
{
    const HostedForm a = open("THostTestChild;A", 101);
    const HostedForm b = open("THostTestOtherChild;B", 102);
    idle();
    std::vector<int32_t> raised;
    for (const HostCall &call : host().callsOf("SetZOrder")) {
        EXPECT_EQ(call.argument, "1");
        raised.push_back(call.managedId);
    }
    EXPECT_EQ(raised, (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(send(b.connector, "IsActiveForm"), "1");
    EXPECT_EQ(send(a.connector, "IsActiveForm"), "0");
}

// The order of the rows matters: a hidden form answers "0" to IsActiveForm and FocusActiveForm, it
// is shown again afterwards, and Close comes last because the form is freed in the idle that
// follows. An unknown command gives an empty result and no error line.
TEST_F(FormsThroughTheHost, FormCommands)
{
    const HostedForm form = open("THostTestChild", 101);
    idle();
    struct Case
    {
        const char *command;
        const char *argument;
        const char *result;
    };
    const std::vector<Case> cases = {
        {"CloseQuery", "", "1"},      {"IsActiveForm", "", "1"},    {"FocusActiveForm", "", "1"},
        {"SetVisible", "0", ""},      {"IsActiveForm", "", "0"},    {"FocusActiveForm", "", "0"},
        {"SetVisible", "1", ""},      {"Inconnue", "", ""},         {"Close", "", "1"},
    };
    testing::internal::CaptureStderr();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.argument);
        EXPECT_EQ(send(form.connector, c.command, c.argument), c.result);
        // Does the work each command posted; after Close that is the form's release, which sends
        // the "Destroy" counted below.
        idle();
    }
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(contains(output, "Erreur :") || contains(output, "Message :")) << output;
    EXPECT_EQ(countTo(101, "DestroyHost"), 1u);
    EXPECT_EQ(countTo(101, "Destroy"), 1u) << "closed, the form frees itself";
}

// Closing has two steps: "DestroyHost" goes out during the command, "Destroy" when the idle notice
// runs the posted release. Between them the connector still answers, so a second Close gives "1"
// and adds no call.
TEST_F(FormsThroughTheHost, AClosedFormSaysDestroyHostOnce)
{
    const HostedForm form = open("THostTestChild", 101);
    EXPECT_EQ(send(form.connector, "Close"), "1");
    EXPECT_EQ(send(form.connector, "Close"), "1");
    EXPECT_EQ(countTo(101, "DestroyHost"), 1u);
    EXPECT_EQ(countTo(101, "Destroy"), 0u) << "its release waits for the host's idle time";
    idle();
    EXPECT_EQ(countTo(101, "DestroyHost"), 1u);
    EXPECT_EQ(countTo(101, "Destroy"), 1u);
}

TEST_F(FormsThroughTheHost, AClosingCommandThatRaisesAnswers0)
{
    // With the parameter refus this form raises an error whenever it is asked to close.
    const HostedForm form = open("THostTestChild;refus", 101);
    for (const char *command : {"CloseQuery", "Close"}) {
        SCOPED_TRACE(command);
        testing::internal::CaptureStderr();
        EXPECT_EQ(send(form.connector, command), "0");
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(contains(output, "Message : Fiche en cours de saisie")) << output;
    }
    // A release posted by mistake would run here, so the zero counts below also cover pending
    // work.
    idle();
    EXPECT_EQ(countTo(101, "DestroyHost"), 0u);
    EXPECT_EQ(countTo(101, "Destroy"), 0u);
}

TEST_F(FormsThroughTheHost, AReleaseWhileTheHostMakesAWindowWaitsForItsEnd)
{
    const HostedForm first = open("THostTestChild;1", 101);
    place(first);
    std::string closed;
    // Neither value can pass if the hook never runs: 99 is not the expected 0, and closed starts
    // empty.
    size_t freedMeanwhile = 99;
    host().whileHandling = [&](const HostCall &call) {
        // Closing the first form calls the host again, and so this hook, with other commands;
        // returning here ends that nesting. The command is read before anything is sent, because
        // call refers into the calls vector, which a nested call may reallocate.
        if (call.command != "CreateHost")
            return;
        // The host closes the first form and runs native messages while it
        // makes the second one's window.
        closed = send(first.connector, "Close");
        idle();
        freedMeanwhile = countTo(101, "Destroy");
    };
    open("THostTestOtherChild;2", 102);
    // Removed before the idle below, since the hook writes to locals and is meant for the second
    // form's window only.
    host().whileHandling = {};
    EXPECT_EQ(closed, "1");
    EXPECT_EQ(freedMeanwhile, 0u);
    idle();
    EXPECT_EQ(countTo(101, "Destroy"), 1u) << "the kept release is posted again";
}

// Both forms are closed without an idle notice, so their releases are still pending when the
// library ends. Finalizing must free each one exactly once.
TEST_F(FormsThroughTheHost, TheEndFreesTheChildrenWithPendingReleases)
{
    const HostedForm a = open("THostTestChild;A", 101);
    const HostedForm b = open("THostTestOtherChild;B", 102);
    for (const HostedForm &form : {a, b}) {
        place(form);
        EXPECT_EQ(send(form.connector, "Close"), "1");
    }
    // Shows that the two "Destroy" calls counted below come from the end itself.
    EXPECT_EQ(countTo(101, "Destroy") + countTo(102, "Destroy"), 0u);
    // Called here and not left to TearDown, because the counts are read after it.
    finalize();
    EXPECT_EQ(countTo(101, "Destroy"), 1u);
    EXPECT_EQ(countTo(102, "Destroy"), 1u);
}

// The form is created directly, not through "OpenChild", and has no connector to send Close to.
// The export must still return 0 at the end; only the error output tells of the form that stayed,
// by the text fBloquee.
TEST_F(FormsThroughTheHost, AChildThatNeverGoesStopsTheEndWithADebuggerLine)
{
    int32_t connector = 0;
    int32_t form = 0;
    ASSERT_EQ(lib.CreateNativeObject("THostTestPlainChild", 20, &HostScript::callback, &connector, &form), 0)
        << lib.lastException();
    EXPECT_EQ(connector, -1) << "a plain form has no connector";
    uintptr_t wnd = 0;
    // Makes the form one of the manager's children, as place does, but stops the test on failure.
    ASSERT_EQ(lib.GetHwndOfNativeControl(form, 0x10, &wnd), 0) << lib.lastException();
    testing::internal::CaptureStderr();
    finalize();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(output, "fBloquee")) << output;
}

// Bad input from the host: the failure reaches the application's handler,
// the export succeeds, nothing is shown. Each case in a process of its own:
// an error ends the application object's work.
struct BadInput
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char *name;
    // Put in the table for each row, even where the command never asks for a window.
    const char *createHostAnswer;
    const char *command;
    const char *argument;
    // A part of the text expected in the error output, not the whole line.
    const char *shown;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print the
// struct's raw bytes.
void PrintTo(const BadInput &input, std::ostream *out)
{
    *out << input.name;
}

class BadInputThroughTheHost : public FormsThroughTheHost, public ::testing::WithParamInterface<BadInput>
{
};

TEST_P(BadInputThroughTheHost, IsHandledAndOpensNothing)
{
    const BadInput &c = GetParam();
    host().answers["CreateHost"] = c.createHostAnswer;
    // Leaves out the calls made while the fixture was set up.
    const size_t callsBefore = host().calls.size();
    testing::internal::CaptureStderr();
    EXPECT_EQ(toManager(c.command, c.argument), "");
    // Run before the output is read, so that whatever the failure left pending shows up in it too.
    idle();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(output, c.shown)) << output;
    // The first and the last occurrence coincide when there is one; two messages would give
    // different positions.
    EXPECT_EQ(output.find("Message :"), output.rfind("Message :")) << "shown once: " << output;
    EXPECT_TRUE(host().callsOf("SetText").empty());
    EXPECT_TRUE(host().callsOf("SetZOrder").empty());
    // Nothing half-placed: the form a refused window was asked for is gone
    // with its ids, and told the host nothing more.
    const std::vector<HostCall> asked = host().callsOf("CreateHost");
    // A bad handle or an unregistered class fails before any window is asked for, so there is no
    // form to look up.
    if (asked.empty())
        return;
    EXPECT_EQ(asked.size(), 1u);
    const int32_t form = std::atoi(attributeOf(asked[0].argument, "NativeObjectPointer").c_str());
    uintptr_t wnd = 0;
    // The id had been handed to the host in "CreateHost", and must name nothing once the form is
    // gone.
    EXPECT_EQ(lib.GetHwndOfNativeControl(form, 0x10, &wnd), QUENOR_E_UNEXPECTED);
    EXPECT_TRUE(contains(lib.lastException(), "Message=\"Mauvaise Id\"")) << lib.lastException();
    for (size_t i = callsBefore; i < host().calls.size(); ++i)
        EXPECT_EQ(host().calls[i].command, "CreateHost");
}

// The ids are refused at each edge of the range: 0 and -3 lie below 1, and 4294967296 is 2 to the
// power 32, which cut to 32 bits would become 0. The empty answer reaches the library as an empty
// text, not as a null pointer.
const BadInput kBadInputs[] = {
    {"CreateHostAnswerWithoutTheId", "<R/>", "OpenChild", "THostTestChild",
     "CreateHost ne donne pas NativeObjectHostUniqueId"},
    {"CreateHostAnswerNotANumber", "<R NativeObjectHostUniqueId=\"douze\"/>", "OpenChild", "THostTestChild",
     "CreateHost donne NativeObjectHostUniqueId 'douze' : un entier de 1"},
    {"CreateHostAnswerBeyond32Bits", "<R NativeObjectHostUniqueId=\"4294967296\"/>", "OpenChild", "THostTestChild",
     "CreateHost donne NativeObjectHostUniqueId '4294967296' : un entier de 1"},
    {"CreateHostAnswerZero", "<R NativeObjectHostUniqueId=\"0\"/>", "OpenChild", "THostTestChild",
     "CreateHost donne NativeObjectHostUniqueId '0' : un entier de 1"},
    {"CreateHostAnswerNegative", "<R NativeObjectHostUniqueId=\"-3\"/>", "OpenChild", "THostTestChild",
     "CreateHost donne NativeObjectHostUniqueId '-3' : un entier de 1"},
    {"CreateHostAnswerNotXml", "pas du XML", "OpenChild", "THostTestChild", "CreateHost n'est pas un "},
    {"CreateHostAnswerEmpty", "", "OpenChild", "THostTestChild", "CreateHost n'est pas un "},
    {"SetApplicationHandleNotANumber", "", "SetApplicationHandle", "x",
     "Message : 'x' n'est pas une valeur entière correcte"},
    {"OpenChildOfAnUnregisteredClass", "", "OpenChild", "TInconnue;a",
     "Classe TInconnue non enregistrée"},
};

// A row then runs under a name such as
// Cases/BadInputThroughTheHost.IsHandledAndOpensNothing/CreateHostAnswerZero.
INSTANTIATE_TEST_SUITE_P(Cases, BadInputThroughTheHost, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput> &info) { return std::string(info.param.name); });

} // namespace

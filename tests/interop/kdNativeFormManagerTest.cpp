/*
 * Drives the form manager with the commands and messages a host sends, then checks the answer, the
 * failures handled and what goes back to the host. Text commands pass through send(), which
 * returns the answer while exceptions collect in failures; numbered messages go through the object
 * factory. The fixture installs a form-making function that records forms and parameters, so
 * dialogs can be opened without a full application object; tests that need that object build one
 * themselves. A command that opens a dialog does not return until it is closed, so the closing is
 * queued on a timer beforehand. Application-wide handlers set by a test are cleared at its end.
 */
#include "ScriptedHost.h"

#include "interop/kdLibraryStart.h"

#include "kordan/TestAppli.h"
#include "kordan/forms/kdFormClassRegistry.h"
#include "kordan/interop/kdInteropIds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/HostedModeSwitches.h"
#include "platform/ui/MessageQueue.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using interoptest::ManagerFixture;

namespace {

// A dialog the host opens by name; it keeps the parameters it was given.
class TManagerDialogProbe : public TKDForm
{
    Q_OBJECT
public:
    // Takes the same three arguments as formClass.create in the fixture, and hands them to the
    // base form, where Params() and Swapper() read them back.
    TManagerDialogProbe(QWidget *owner, const Variant &params, TKDInteropDestinationSwapper swapper)
        : TKDForm(owner, params, swapper)
    {
    }
};

// The application object's way of opening forms, without the rest of it:
// what it made, with the parameters.
struct OpenedForms
{
    // A QPointer turns null when its form is destroyed, which lets a test see that a dialog was
    // released and keeps TearDown from deleting it twice.
    std::vector<QPointer<TForm>> forms;
    // Filled together with forms, so the same index gives a form and the parameters it was made
    // with.
    std::vector<Variant> params;
};

class NativeFormManagerTest : public ::testing::Test, public ManagerFixture
{
protected:
    void SetUp() override
    {
        // The host names a form by its class name, so the probe must be registered before a
        // command can open it; TearDown removes it under that same name.
        kdRegisterFormClass<TManagerDialogProbe>();
        SetCreateFormProc(
            [this](const TKDFormClass &formClass, const Variant &params, TKDInteropDestinationSwapper swapper) {
                // The form is made without an owner, so no parent will destroy it: either the
                // manager releases it or TearDown deletes it.
                TForm *form = formClass.create(nullptr, params, swapper);
                opened.forms.emplace_back(form);
                opened.params.push_back(params);
                return form;
            },
            nullptr);
    }
    void TearDown() override
    {
        // For a form already released the pointer is null, and deleting null does nothing.
        for (const QPointer<TForm> &form : opened.forms)
            delete form.data();
        // Deferred deletions wait for an event loop that does not run here, so they are carried
        // out by hand before the class is unregistered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The function captures the fixture, so it must be taken out before the fixture is
        // destroyed.
        SetCreateFormProc({}, nullptr);
        kdUnregisterFormClass(QStringLiteral("TManagerDialogProbe"));
    }
    // Ends the next modal loop with result, from inside it.
    static void answerModalWith(TModalResult result)
    {
        // A zero timer fires once an event loop runs, here the dialog's own, so this must be
        // called before the command that opens the dialog. The result is captured by value because
        // this function has returned by then.
        QTimer::singleShot(0, [result] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *form = qobject_cast<TForm *>(w); form && form->isShownModal())
                    form->SetModalResult(result);
        });
    }

    OpenedForms opened;
};

TEST_F(NativeFormManagerTest, ManagerCommands)
{
    struct Case
    {
        const char *name;
        std::function<void()> before;
        QString command;
        QString argument;
        QString result;
    };
    // ShowDialog answers with an empty text for mrOk and with "2" for mrCancel. Without a main
    // form Close answers "1", while CloseQuery leaves its answer empty.
    const std::vector<Case> cases = {
        {"CloseQuery without main form answers nothing", {}, "CloseQuery", "", ""},
        {"Close without main form may close", {}, "Close", "", "1"},
        {"ShowDialog closed with OK", [] { answerModalWith(mrOk); }, "ShowDialog", "TManagerDialogProbe", ""},
        {"ShowDialog closed with Cancel", [] { answerModalWith(mrCancel); }, "ShowDialog", "TManagerDialogProbe", "2"},
        {"Initialize is accepted", {}, "Initialize", "x", ""},
        {"MainWindowClosing is accepted", {}, "MainWindowClosing", "1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The answer to the dialog has to be queued first: once send() has entered the modal loop,
        // nothing after it runs until the dialog closes.
        if (c.before)
            c.before();
        EXPECT_EQ(send(c.command, c.argument), c.result);
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST_F(NativeFormManagerTest, ShowDialogReleasesTheDialogAndTracksTheModalLoop)
{
    // Empty until the timer has run, so a callback that did not fire is told apart from one that
    // found InModal() false.
    std::optional<bool> inModalDuringDialog;
    QTimer::singleShot(0, [&] {
        inModalDuringDialog = manager->InModal();
        answerModalWith(mrOk);
    });
    EXPECT_EQ(send("ShowDialog", "TManagerDialogProbe;x"), "");
    EXPECT_EQ(inModalDuringDialog, std::optional<bool>(true));
    EXPECT_FALSE(manager->InModal());
    ASSERT_EQ(opened.forms.size(), 1u);
    // Processing events need not carry out a deferred deletion, so the next line sends those
    // expressly before the pointer is looked at.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.forms[0].isNull()) << "released once closed";
}

TEST_F(NativeFormManagerTest, OpenChildSplitsItsParametersAtBlanks)
{
    // The first semicolon ends the class name and the rest is split at blanks: "a b" becomes two
    // parameters, which read back as "a;b". Without a semicolon the parameters are a null Variant,
    // not an empty text.
    EXPECT_EQ(send("OpenChild", "TManagerDialogProbe;a b"), "");
    ASSERT_EQ(opened.params.size(), 1u);
    EXPECT_EQ(opened.params[0].toString(), QStringLiteral("a;b"));
    EXPECT_EQ(send("OpenChild", "TManagerDialogProbe"), "");
    ASSERT_EQ(opened.params.size(), 2u);
    EXPECT_TRUE(opened.params[1].isNull());
}

TEST_F(NativeFormManagerTest, AnUnknownCommandReachesTheHandlerAndTheCallSucceeds)
{
    EXPECT_EQ(send("Commande", "a"), "");
    // The text is the exception's class, a colon and its message. "Commande" stands twice because
    // the unknown command sent here happens to bear that name.
    EXPECT_EQ(failures, QStringList{QStringLiteral("Exception: Commande Commande inconnue")});
}

TEST_F(NativeFormManagerTest, IdDomainChangedIsReportedBackByTheApplicationObject)
{
    kdtest::TestAppli<> appli;
    // A round trip: the command changes the domain of the application object, which in turn tells
    // the host through SetIdDomain.
    EXPECT_EQ(send("IdDomainChanged", "12"), "");
    EXPECT_EQ(appli.appli->IdDomain(), 12);
    EXPECT_EQ(host().argumentsOf("SetIdDomain"), std::vector<std::string>{"12"});
}

TEST_F(NativeFormManagerTest, ASecondManagerIsRefused)
{
    try {
        TNativeFormManager second(nullptr);
        ADD_FAILURE() << "a second manager was made";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TNativeFormManager.Create : Ne doit pas être appelé deux fois"));
    }
    // The refused constructor must not have touched the instance pointer, which still names the
    // fixture's manager.
    EXPECT_EQ(TNativeFormManager::GetInstance(), manager);
}

TEST_F(NativeFormManagerTest, ANestedSetReleaseLaterIsAnAssertionAndKeepsTheFlag)
{
    // Nested here means setting the value the flag already has: false over false in the first
    // round, true over true in the second. Both are refused and leave the flag as it was.
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active);
        if (active)
            manager->SetReleaseLater(true, nullptr);
        try {
            manager->SetReleaseLater(active, nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const EAssertionFailed &e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Attention : Appel imbriqué à SetReleaseLater. Non supporté pour l'instant."));
        }
        EXPECT_EQ(manager->ReleaseLater(), active);
    }
    // The second round leaves the flag set; going from true to false is a real change and is
    // accepted.
    manager->SetReleaseLater(false, nullptr);
}

TEST_F(NativeFormManagerTest, CreateManagedObjectSendsIdsAndReadsA64BitCallback)
{
    // An address above 32 bits must come back whole.
    const std::uint64_t address = 0x00007F0012345678ull;
    // The host answers with the managed id and the callback's address, both in decimal, separated
    // by a semicolon.
    host().answers["CreateManagedObject"] = "5;" + std::to_string(address);
    TNativeFormManager &m = *manager;
    std::int32_t managedId = 0;
    TManagedCallback callback = nullptr;
    // The manager itself stands for the object asking.
    EXPECT_EQ(m.CreateManagedObject("Assembly", "Classe", manager, managedId, callback), 0);
    EXPECT_EQ(managedId, 5);
    // The address is made up, so the callback is compared as a number and must not be called.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(callback), std::uintptr_t(address));
    TKDInteropIds &ids = TKDInteropIds::Instance();
    // Four parts in a fixed order: assembly, class, the connector's id, then the id of the object
    // that asks.
    const std::string expected = "Assembly;Classe;" + std::to_string(ids.IdOf(manager->Connector())) + ";" +
                                 std::to_string(ids.IdOf(manager));
    EXPECT_EQ(host().argumentsOf("CreateManagedObject"), std::vector<std::string>{expected});
}

TEST_F(NativeFormManagerTest, TheIdleNoticeRunsTheIdleWorkWithTheSwitchSet)
{
    for (const bool raising : {false, true}) {
        SCOPED_TRACE(raising);
        failures.clear();
        std::optional<bool> switchDuringIdle;
        // The handler captures variables local to this round, so it is replaced in the next one
        // and removed after the loop.
        TApplication::SetOnIdle([&] {
            switchDuringIdle = HostedModeSwitches::inIdleFromInterop();
            if (raising)
                throw Exception(QStringLiteral("panne"));
        });
        // Neither 0 nor 1, so a value written by the call can be told from one left alone.
        std::int32_t handled = 7;
        ObjectFactory().SendMessage(connectorId, 0, 1380, 0, 0, handled);
        EXPECT_EQ(switchDuringIdle, std::optional<bool>(true));
        // Checked in both rounds: the switch must come down again even when the idle work throws.
        EXPECT_FALSE(HostedModeSwitches::inIdleFromInterop());
        // A failure leaves Handled as it stood and reaches the handler.
        EXPECT_EQ(handled, raising ? 7 : 1);
        EXPECT_EQ(failures.size(), raising ? 1 : 0);
    }
    TApplication::SetOnIdle({});
}

TEST_F(NativeFormManagerTest, OtherMessagesGoToTheApplicationsMessageHandler)
{
    // Starting from 7 shows that the call really writes 0 when nobody takes the message.
    std::int32_t handled = 7;
    ObjectFactory().SendMessage(connectorId, 0, 1381, 0, 0, handled);
    EXPECT_EQ(handled, 0);
    ObjectFactory().SendMessage(connectorId, 0, 0x100, 2, 1, handled);
    EXPECT_EQ(handled, 0) << "no handler: nothing taken";
    // The two values change places on the way: the 2 and 1 passed to SendMessage arrive as wParam
    // 1 and lParam 2. Distinct values are needed to notice a swap.
    TApplication::SetOnMessage([](unsigned msg, std::intptr_t wParam, std::intptr_t lParam, bool &taken) {
        taken = msg == 0x100 && wParam == 1 && lParam == 2;
    });
    ObjectFactory().SendMessage(connectorId, 0, 0x100, 2, 1, handled);
    EXPECT_EQ(handled, 1);
    // Removed so that later tests find no message handler, as the first half of this one expects.
    TApplication::SetOnMessage({});
}

TEST_F(NativeFormManagerTest, SetApplicationHandleMakesTheGhostAndSendsTheHelpFiles)
{
    EXPECT_EQ(send("SetApplicationHandle", "4660"), "");
    // The argument is read as decimal: 4660 comes back as the number 4660, which is 0x1234.
    EXPECT_EQ(manager->ApplicationHandle(), 4660u);
    ASSERT_NE(TNativeFormManager::GhostForm(), nullptr);
    EXPECT_TRUE(TNativeFormManager::IsGhostForm(TNativeFormManager::GhostForm()));
    EXPECT_TRUE(TNativeFormManager::GhostForm()->isVisible());
    // Compares the whole list of commands, so their order counts and any further one would fail
    // the test.
    EXPECT_EQ(host().commands(), (std::vector<std::string>{"SetHelpFile", "SetDefaultHelpPage"}));
}

TEST_F(NativeFormManagerTest, TheActivatedGhostHandsTheFocusToTheTopForm)
{
    // A handle of 0 is enough to get the ghost form, whose activation is what this test needs.
    send("SetApplicationHandle", "0");
    TForm bottom;
    TForm top;
    // Shown last, the bottom form would be the active one on its own.
    top.show();
    bottom.show();
    // The form added last counts as the top one, against the order in which they were shown.
    manager->AddZOrderForm(&bottom);
    manager->AddZOrderForm(&top);
    QApplication::setActiveWindow(TNativeFormManager::GhostForm());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &top);
}

TEST_F(NativeFormManagerTest, TheModalHandlersArePutBackWhenTheManagerGoes)
{
    bool formerCalled = false;
    // Only one manager may exist, so the fixture's goes first. The handler is set afterwards, so
    // that the manager made below is the one that replaces it and has to put it back.
    FreeObjectFactory();
    TApplication::SetOnModalBegin([&] { formerCalled = true; });
    {
        TNativeFormManager own(nullptr);
        { const TApplication::ModalLoopScope loop; }
        // While the manager lives its own handler stands in and does not call the former one; the
        // second modal loop, after its end, reaches the former one again.
        EXPECT_FALSE(formerCalled);
    }
    { const TApplication::ModalLoopScope loop; }
    EXPECT_TRUE(formerCalled);
    TApplication::SetOnModalBegin({});
}

TEST_F(NativeFormManagerTest, TerminationDuringAModalLoopWaitsForItsEnd)
{
    std::optional<std::vector<std::string>> duringLoop;
    {
        const TApplication::ModalLoopScope loop;
        manager->SetTerminatePending(true);
        // Inside the loop this call must do nothing but leave the request pending. It is the end
        // of the scope that sends Terminate, with no further call from the test.
        TNativeFormManager::TerminateIfPending();
        duringLoop = host().commands();
    }
    EXPECT_EQ(duringLoop, std::optional<std::vector<std::string>>(std::vector<std::string>{}));
    EXPECT_EQ(host().commands(), std::vector<std::string>{"Terminate"});
    // The request is used up, so the end of a later modal loop would not repeat it.
    EXPECT_FALSE(manager->TerminatePending());
}

// A message box of the program counts as the outermost modal loop: a
// termination asked inside it, even inside a nested box, waits for its end
// and then happens once.
TEST_F(NativeFormManagerTest, AMessageBoxWhileHostedIsAModalLoopOfItsOwn)
{
    // Rejects whichever box is on top at the time, so the same function closes the inner box first
    // and the outer one later.
    const auto closeTopBox = [] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->reject();
    };
    std::vector<bool> inModal;
    std::vector<std::vector<std::string>> commandsInside;
    // Queued before the outer box blocks. Its loop runs this callback, which queues a second one
    // and opens the inner box; that box's loop runs the second callback, which asks for
    // termination and closes the box. Control then returns here, behind the warning call, with the
    // outer box still open.
    QTimer::singleShot(0, qApp, [&] {
        inModal.push_back(manager->InModal());
        QTimer::singleShot(0, qApp, [&] {
            inModal.push_back(manager->InModal());
            manager->SetTerminatePending(true);
            TNativeFormManager::TerminateIfPending();
            closeTopBox();
        });
        QMessageBox::warning(nullptr, QStringLiteral("Dessus"), QStringLiteral("Texte"));
        // The inner loop has ended but the outer has not, so the list must still be empty;
        // Terminate appears after the outer box returns.
        commandsInside.push_back(host().commands());
        inModal.push_back(manager->InModal());
        closeTopBox();
    });
    QMessageBox::information(nullptr, QStringLiteral("Dessous"), QStringLiteral("Texte"));
    EXPECT_EQ(inModal, (std::vector<bool>{true, true, true}));
    // One snapshot, itself empty: the check covers both that the callback got this far and that
    // nothing had been sent.
    EXPECT_EQ(commandsInside, (std::vector<std::vector<std::string>>{{}}));
    EXPECT_FALSE(manager->InModal());
    EXPECT_EQ(host().commands(), std::vector<std::string>{"Terminate"});
}

// Bad input from the host: the conversion error or the assertion reaches
// the application's handler, nothing is opened, the call succeeds.
TEST_F(NativeFormManagerTest, BadArgumentsAreRefusedWithoutOpeningAnything)
{
    struct Case
    {
        QString command;
        QString argument;
        QString failure;
    };
    // An empty number is an error and not 0. An empty class name is looked up like any other,
    // which leaves the double blank in the last message.
    const std::vector<Case> cases = {
        {"SetApplicationHandle", "x", "EConvertError: 'x' n'est pas une valeur entière correcte"},
        {"IdDomainChanged", "", "EConvertError: '' n'est pas une valeur entière correcte"},
        {"OpenChild", "TInconnue;a",
         "EAssertionFailed: Classe TInconnue non enregistrée pour l'interop : il faut ajouter "
         "\"kdInterop.RegisterClass(TInconnue);\" dans l'unité correspondante"},
        {"ShowDialog", "", "EAssertionFailed: Classe  non enregistrée pour l'interop : il faut ajouter "
                           "\"kdInterop.RegisterClass();\" dans l'unité correspondante"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.toStdString() + " " + c.argument.toStdString());
        failures.clear();
        EXPECT_EQ(send(c.command, c.argument), "");
        EXPECT_EQ(failures, QStringList{c.failure});
    }
    EXPECT_TRUE(opened.forms.empty());
    // The handle "x" fails in the conversion, before any ghost form is made.
    EXPECT_EQ(TNativeFormManager::GhostForm(), nullptr);
}

TEST_F(NativeFormManagerTest, ACreateManagedObjectAnswerOfOneItemIsAListIndexError)
{
    // "5" has no second item, so reading index 1 fails as a list error; "5;x" and "x;1" have both
    // items, but one of them is no number.
    for (const char *answer : {"5", "5;x", "x;1"}) {
        SCOPED_TRACE(answer);
        host().answers["CreateManagedObject"] = answer;
        std::int32_t managedId = 0;
        TManagedCallback callback = nullptr;
        try {
            manager->CreateManagedObject("A", "B", manager, managedId, callback);
            ADD_FAILURE() << "accepted";
        } catch (const EStringListError &e) {
            // The checks inside the handlers tie each exception class to its answer: the list
            // error belongs to "5" alone, the conversion error to the other two.
            EXPECT_EQ(std::string(answer), "5");
            EXPECT_EQ(e.Message(), QStringLiteral("Index de liste hors limites (1)"));
        } catch (const EConvertError &) {
            EXPECT_NE(std::string(answer), "5");
        }
        // Holds for "x;1" too, where the callback's part is a valid number: a half-readable answer
        // must not hand out a callback.
        EXPECT_EQ(callback, nullptr);
    }
}

TEST_F(NativeFormManagerTest, NativeTerminateTellsTheHostOnce)
{
    EXPECT_EQ(send("NativeTerminate"), "");
    // The repeated command still succeeds with an empty answer but sends nothing more to the host.
    EXPECT_EQ(send("NativeTerminate"), "");
    EXPECT_EQ(host().commands(), std::vector<std::string>{"Terminate"});
    EXPECT_TRUE(LibraryTerminating());
}

TEST_F(NativeFormManagerTest, TheApplicationObjectFindsAHostedChildOrMakesAForm)
{
    kdtest::TestAppli<> appli;
    const TKDFormClass *formClass = kdFindFormClass(QStringLiteral("TManagerDialogProbe"));
    ASSERT_NE(formClass, nullptr);
    // No child is registered yet, so the call makes a new form, which the caller owns. Declared
    // after the application object, it is destroyed before it.
    std::unique_ptr<TForm> made(
        appli.appli->FindOrCreateForm(*formClass, Variant(QStringLiteral("p")), TKDInteropDestinationSwapper::Primary));
    auto *form = qobject_cast<TManagerDialogProbe *>(made.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Swapper(), TKDInteropDestinationSwapper::Primary);
    // Once registered as a child, the form is found by its class: the next call returns the same
    // object, gives it the new parameters "q" and makes nothing.
    manager->RegisterChild(form);
    EXPECT_EQ(appli.appli->FindOrCreateForm(*formClass, Variant(QStringLiteral("q")),
                                            TKDInteropDestinationSwapper::Current),
              form);
    EXPECT_EQ(form->Params().toString(), QStringLiteral("q"));
}

TEST_F(NativeFormManagerTest, TheConnectionStringComesFromTheHost)
{
    kdtest::TestAppli<> appli;
    // The answer is scripted before the call because the application object asks the host while
    // the call runs, naming the parameter it wants.
    host().answers["GetServicesParameter"] = "Provider=x";
    QString text;
    appli.appli->GetDefaultDBConnectionString(text);
    EXPECT_EQ(text, QStringLiteral("Provider=x"));
    EXPECT_EQ(host().argumentsOf("GetServicesParameter"), std::vector<std::string>{"Default_DBConnectionString"});
}

} // namespace

#include "kdNativeFormManagerTest.moc"

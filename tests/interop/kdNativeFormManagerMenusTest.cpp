// The manager's menus, pop-up menus and tool bar as the host receives them:
// what is sent and when, the refreshes posted to the forms, and the host's
// clicks, good and bad.
#include "ScriptedHost.h"
#include "XmlTree.h"

#include "kordan/controls/kdEditCalculator.h"
#include "kordan/controls/kdMaskEdit.h"
#include "kordan/forms/kdForm.h"
#include "kordan/interop/kdInteropIds.h"
#include "kordan/menus/kdMenu.h"
#include "kordan/menus/kdToolBar.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/PopupMenus.h"
#include "platform/ui/ScreenNotices.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using interoptest::ManagerFixture;
using interoptest::xmlTree;

namespace {

// Two edit fields give the tests controls to move the focus between and to hang pop-up menus on.
// The second sits 30 pixels lower so that they do not start at the same spot.
class TMenusProbeForm : public TKDForm
{
    Q_OBJECT
public:
    TMenusProbeForm() : TKDForm(nullptr)
    {
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        second->move(0, 30);
    }
    QLineEdit *first;
    QLineEdit *second;
};

// Ids are taken from the shared register and written in decimal, the form in which the clicks
// below carry them in their arguments.
QString idText(QObject *object)
{
    return QString::number(TKDInteropIds::Instance().IdOf(object));
}

// As a base class, ManagerFixture is built before the owner and the main form below and destroyed
// after them, so the manager is already there when SetUp wires the menu and the tool bar.
class NativeFormManagerMenusTest : public ::testing::Test, public ManagerFixture
{
protected:
    void SetUp() override
    {
        // The menu and the tool bar with its button are complete before the form becomes the main
        // form, and ShowMainToolBar comes last, once there is a main form with a tool bar to show.
        owner.SetName(QStringLiteral("fMain"));
        menu = new TKDMenu(&owner);
        menu->SetForm(&mainForm);
        menu->Items()->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Quitter"));
        toolBar = new TKDToolBar(&mainForm);
        toolBar->setObjectName(QStringLiteral("kdToolBar"));
        button = new TKDToolBarButton(toolBar->InnerToolBar());
        button->setObjectName(QStringLiteral("sbOuvrir"));
        button->OnClick = [this](QObject *) { ++buttonClicks; };
        TApplication::SetMainForm(&mainForm);
        manager->ShowMainToolBar();
    }
    void TearDown() override
    {
        // The application's main form is a static setting while mainForm is a member of the
        // fixture: it is cleared here, before the member is destroyed, so that it does not outlast
        // the form.
        QApplication::setActiveWindow(nullptr);
        TApplication::SetMainForm(nullptr);
    }
    // Counts the calls recorded so far, so a test that wants a count from a given moment clears
    // host().calls first, as the burst test does.
    int sent(const std::string &command) const { return int(host().argumentsOf(command).size()); }
    // Calling back() on an empty list is undefined, so a test must know that the command was sent
    // at least once before asking for its last argument.
    std::string lastSent(const std::string &command) const { return host().argumentsOf(command).back(); }
    // Delivers what has been posted at once, without entering an event loop; until a test calls
    // this, a posted refresh stays in the queue and can still be counted.
    static void handlePosted() { QCoreApplication::sendPostedEvents(); }
    // The tool bar described with every item, and the id of the button's
    // reference in it.
    QString describeToolBar()
    {
        // Both commands come first because the initial model and form type describe no item;
        // without them there would be no reference at index 0. The id returned is that of the
        // manager's reference, not of the button, and holds until the next description.
        send(QStringLiteral("ApplicationModelChanged"), QStringLiteral("0"));
        send(QStringLiteral("SetCurrentFormType"), QStringLiteral("1"));
        manager->UpdateToolBar();
        return QString::number(TKDInteropIds::Instance().IdOf(manager->ToolBarReferences().at(0).get()));
    }

    TComponent owner{nullptr};
    TMenusProbeForm mainForm;
    TKDMenu *menu = nullptr;
    TKDToolBar *toolBar = nullptr;
    TKDToolBarButton *button = nullptr;
    int buttonClicks = 0;
};

TEST_F(NativeFormManagerMenusTest, ShowMdiMenuSendsAChangedMenuOnlyUnlessForced)
{
    // Traced through: the first plain call sends, the second finds the menu unchanged, and the two
    // forced calls both send, which makes 1 + 2 = 3.
    send(QStringLiteral("ShowMdiMenu"));
    send(QStringLiteral("ShowMdiMenu"));
    EXPECT_EQ(sent("SetMenu"), 1) << "the same menu again sends nothing";
    EXPECT_TRUE(xmlTree(QString::fromStdString(lastSent("SetMenu"))).contains(QStringLiteral("Caption=&Quitter")));
    send(QStringLiteral("ShowMdiMenu"), QStringLiteral("ForceUpdate"));
    send(QStringLiteral("ShowMdiMenu"), QStringLiteral("ForceUpdate"));
    EXPECT_EQ(sent("SetMenu"), 3);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST_F(NativeFormManagerMenusTest, AnUnchangedPopupMenuIsNotResentButItsPopupEventFires)
{
    QMenu popup;
    popup.addAction(QStringLiteral("Copier"));
    int popups = 0;
    // Counts the popup event apart from the sending. Two calls with an unchanged menu give two
    // events and one SetPopupMenu, so the comparison holds back the message but not the event.
    QObject::connect(&popup, &QMenu::aboutToShow, [&popups] { ++popups; });

    manager->SetPopupMenu(mainForm.first, &popup);
    manager->SetPopupMenu(mainForm.first, &popup);
    EXPECT_EQ(sent("SetPopupMenu"), 1);
    EXPECT_EQ(popups, 2);

    send(QStringLiteral("SetCurrentFormType"), QStringLiteral("1"));
    EXPECT_EQ(manager->CurrentFormType(), 1);
    manager->SetPopupMenu(mainForm.first, &popup);
    EXPECT_EQ(sent("SetPopupMenu"), 2) << "form type 1 makes the next description go whatever it holds";
}

TEST_F(NativeFormManagerMenusTest, ATrackedPopupMenuThatChangesAsksForARefresh)
{
    QMenu popup;
    popup.addAction(QStringLiteral("Copier"));
    PopupMenus::setPopupComponent(&popup, mainForm.first);
    int ownChanges = 0;
    // The menu's own handler is set before the manager tracks the menu, so that there is one to
    // replace and later to put back.
    PopupMenus::setOnChange(&popup, [&ownChanges](QMenu *, QAction *, bool) { ++ownChanges; });

    manager->SetPopupMenu(mainForm.first, &popup);
    popup.addAction(QStringLiteral("Coller"));
    // RemovePendingMessages both counts the messages and takes them off the queue, so this refresh
    // is not delivered later in the test.
    EXPECT_EQ(MessageQueue::RemovePendingMessages(&mainForm, kdHostPopupMenuMessage), 1);
    EXPECT_EQ(ownChanges, 0) << "the manager's handler stands in while the menu is tracked";

    // Tracking another menu puts the menu's own handler back.
    manager->SetPopupMenu(nullptr, nullptr);
    popup.addAction(QStringLiteral("Couper"));
    EXPECT_EQ(ownChanges, 1);
}

TEST_F(NativeFormManagerMenusTest, AHeldToolBarSendsNothingUntilReleased)
{
    // The refresh passes through three stages: asked for during the hold it sends nothing, the
    // release posts it, and handling the posted event sends it. The expected counts are therefore
    // 0, 0 and 1.
    manager->BeginToolBarUpdate();
    manager->UpdateToolBar();
    EXPECT_EQ(sent("SetToolBar"), 0);
    manager->EndToolBarUpdate();
    EXPECT_EQ(sent("SetToolBar"), 0) << "released by a posted refresh";
    handlePosted();
    ASSERT_EQ(sent("SetToolBar"), 1);
    EXPECT_EQ(xmlTree(QString::fromStdString(lastSent("SetToolBar"))), QStringLiteral("ToolBar(Items)"))
        << "the initial model and form type describe no item";
}

TEST_F(NativeFormManagerMenusTest, TheCalculatorHoldsTheToolBarWhileShown)
{
    TKDCalculator calculator;
    // Starting the calculator takes the hold and hiding it gives it back, so an update asked for
    // in between waits in the same way as one between BeginToolBarUpdate and EndToolBarUpdate.
    calculator.Start(VK_F3);
    EXPECT_TRUE(manager->ToolBarHeld());
    manager->UpdateToolBar();
    EXPECT_EQ(sent("SetToolBar"), 0);
    calculator.Hide();
    EXPECT_FALSE(manager->ToolBarHeld());
    EXPECT_EQ(MessageQueue::RemovePendingMessages(&mainForm, kdHostToolBarMessage), 1)
        << "the refresh goes to the main form: the calculator is no form";
}

TEST_F(NativeFormManagerMenusTest, TwoToolBarChangesBeforeTheRefreshPostOne)
{
    // The manager and the tool bar are two separate ways of asking for the same refresh. Whichever
    // comes second must find the first one pending and add nothing to the queue.
    manager->PostToolBarUpdate();
    toolBar->UpdateToolBar(false);
    EXPECT_EQ(MessageQueue::RemovePendingMessages(&mainForm, kdHostToolBarMessage), 1);
}

TEST_F(NativeFormManagerMenusTest, ABurstOfFocusChangesPostsOnePopupRefresh)
{
    mainForm.show();
    QApplication::setActiveWindow(&mainForm);
    // Showing and activating the form can post refreshes of their own. They are handled and the
    // recorded calls cleared, so that the count below concerns the four focus moves and nothing
    // earlier.
    handlePosted();
    host().calls.clear();

    mainForm.first->setFocus();
    mainForm.second->setFocus();
    mainForm.first->setFocus();
    mainForm.second->setFocus();
    // The message is taken off the queue without being handled, so the direct SetPopupMenu call
    // that follows stands in for the handling. After that description one more focus move posts a
    // new message.
    EXPECT_EQ(MessageQueue::RemovePendingMessages(&mainForm, kdHostPopupMenuMessage), 1);

    // Described, the next change asks again.
    manager->SetPopupMenu(mainForm.second, nullptr);
    mainForm.first->setFocus();
    EXPECT_EQ(MessageQueue::RemovePendingMessages(&mainForm, kdHostPopupMenuMessage), 1);
}

TEST_F(NativeFormManagerMenusTest, ActivationSendsTheMenuAndQueuedRefreshesGiveOne)
{
    mainForm.show();
    QApplication::setActiveWindow(&mainForm);
    // The three messages carry different parameters, 0, 1 and 2, which shows that they are merged
    // by message and not because they are identical.
    for (int i = 0; i < 3; ++i)
        MessageQueue::PostMessage(&mainForm, kdHostMenuMessage, i);
    handlePosted();
    EXPECT_EQ(sent("SetMenu"), 1) << "activation's 1384 and three more, handled once";
    // A lower bound is enough here: the test settles that activation sends the tool bar, not how
    // many times.
    EXPECT_GE(sent("SetToolBar"), 1);
}

TEST_F(NativeFormManagerMenusTest, ClickMenuClicksTheItemAndDescribesItsPopupAgain)
{
    QMenu popup;
    // The clicked item lives in a sub-menu while the pop-up menu belongs to the first edit field,
    // so the manager has to get from the item up to the top menu in order to describe it again.
    QMenu *more = popup.addMenu(QStringLiteral("Plus"));
    int clicks = 0;
    QAction *add = more->addAction(QStringLiteral("Ajouter"));
    QObject::connect(add, &QAction::triggered, [&] {
        ++clicks;
        // The click itself changes the top menu. Finding this new item in what is sent proves that
        // the description was made after the click, not before it.
        popup.addAction(QStringLiteral("Nouveau"));
    });
    PopupMenus::setPopupMenu(mainForm.first, &popup);
    mainForm.show();
    QApplication::setActiveWindow(&mainForm);
    // The focus is deliberately put on the other field, so that finding it on the first one
    // afterwards is the work of ClickMenu.
    mainForm.second->setFocus();
    handlePosted();

    // The argument is the control's id, a comma, then the item's id.
    send(QStringLiteral("ClickMenu"), idText(mainForm.first) + u',' + idText(add));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(mainForm.first->hasFocus());
    // An assertion that stops the test, since lastSent below needs at least one SetPopupMenu.
    ASSERT_GE(sent("SetPopupMenu"), 1);
    const QString tree = xmlTree(QString::fromStdString(lastSent("SetPopupMenu")));
    EXPECT_TRUE(tree.startsWith(QStringLiteral("Menu{AdressOfControl=") + idText(mainForm.first)));
    EXPECT_TRUE(tree.contains(QStringLiteral("Caption=Nouveau"))) << "the top pop-up menu, through its sub-menu";
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST_F(NativeFormManagerMenusTest, AReentrantClickToolButtonIsIgnored)
{
    const QString argument = describeToolBar() + QStringLiteral(",-1");
    // The handler sends the very click that is being handled. Without a guard it would call itself
    // without end; with it the inner command is dropped and the count goes up by one.
    button->OnClick = [&](QObject *) {
        ++buttonClicks;
        send(QStringLiteral("ClickToolButton"), argument);
    };
    send(QStringLiteral("ClickToolButton"), argument);
    EXPECT_EQ(buttonClicks, 1);
    send(QStringLiteral("ClickToolButton"), argument);
    EXPECT_EQ(buttonClicks, 2) << "the guard is down once the click is over";
}

TEST_F(NativeFormManagerMenusTest, AVanishedToolButtonWritesTheDebuggerLine)
{
    const QString reference = describeToolBar();
    // The button goes but the manager's reference keeps its id, so the click names a known
    // reference that no longer leads to a button. This has to end in a line on stderr, not in an
    // exception for the application's handler.
    delete button;
    testing::internal::CaptureStderr();
    send(QStringLiteral("ClickToolButton"), reference + QStringLiteral(",-1"));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("Erreur : Accès à un bouton de la barre d'outils qui a disparu..."), std::string::npos);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(NativeFormManagerMenusTest, BadClicksFromTheHostClickNothing)
{
    QMenu popup;
    // The counter hangs on a real item because one of the cases sends that item's valid id with a
    // control id that names nothing.
    int clicks = 0;
    QAction *item = popup.addAction(QStringLiteral("Copier"));
    QObject::connect(item, &QAction::triggered, [&clicks] { ++clicks; });
    const QString oldReference = describeToolBar();
    manager->UpdateToolBar(); // a new description: the old ids name nothing
    const QString itemId = idText(item);

    // Well-formed arguments that name nothing usable give a debugger line; malformed ones raise.
    // 4294967296 is 2 to the power 32, one more than 32 bits can hold, and must be refused rather
    // than wrap to 0. An item id alone lacks its second part, hence the list error. The menu
    // item's id given as a tool button names a live object of the wrong kind and counts as
    // vanished. "1,2,3x" raises no conversion error although its third part is no number.
    struct Case
    {
        QString command;
        QString argument;
        const char *failure; // class of the exception handled, or null
        // A fragment to look for in stderr, set in the cases where failure is null.
        const char *debuggerLine;
    } const cases[] = {
        {QStringLiteral("ClickMenu"), QStringLiteral("999999,888888"), nullptr, "élément de menu qui a disparu"},
        {QStringLiteral("ClickMenu"), QStringLiteral("999999,") + itemId, nullptr, "élément de menu qui a disparu"},
        {QStringLiteral("ClickMenu"), idText(&popup) + QStringLiteral(",0"), nullptr, "élément de menu qui a disparu"},
        {QStringLiteral("ClickMenu"), QStringLiteral("a,b"), "EConvertError", nullptr},
        {QStringLiteral("ClickMenu"), itemId, "EStringListError", nullptr},
        {QStringLiteral("ClickMenu"), QStringLiteral("0,4294967296"), "EConvertError", nullptr},
        {QStringLiteral("ClickToolButton"), oldReference + QStringLiteral(",-1"), nullptr, "barre d'outils qui a disparu"},
        {QStringLiteral("ClickToolButton"), oldReference + QStringLiteral(",12"), nullptr, "barre d'outils qui a disparu"},
        {QStringLiteral("ClickToolButton"), itemId + QStringLiteral(",-1"), nullptr, "barre d'outils qui a disparu"},
        {QStringLiteral("ClickToolButton"), QStringLiteral("1,2,3x"), nullptr, "barre d'outils qui a disparu"},
        {QStringLiteral("ClickToolButton"), QStringLiteral("x,-1"), "EConvertError", nullptr},
    };
    for (const Case &c : cases) {
        // Emptied for each case, so that the single failure expected below can only come from the
        // command just sent.
        failures.clear();
        testing::internal::CaptureStderr();
        send(c.command, c.argument);
        const std::string output = testing::internal::GetCapturedStderr();
        const std::string where = c.command.toStdString() + " " + c.argument.toStdString();
        EXPECT_EQ(clicks, 0) << where;
        EXPECT_EQ(buttonClicks, 0) << where;
        if (c.failure) {
            ASSERT_EQ(failures.size(), 1) << where;
            // A recorded failure starts with the exception's class name, so comparing the prefix
            // checks the class and leaves the message free.
            EXPECT_TRUE(failures[0].startsWith(QLatin1String(c.failure))) << where << ": " << failures[0].toStdString();
        } else {
            EXPECT_TRUE(failures.isEmpty()) << where << ": " << failures.join(u'\n').toStdString();
            EXPECT_NE(output.find(c.debuggerLine), std::string::npos) << where << ": " << output;
        }
    }
}

TEST_F(NativeFormManagerMenusTest, AnActiveListViewDescribesItsPopupMenuWhenItsCurrentItemMoves)
{
    QStringListModel model({QStringLiteral("TVA 20"), QStringLiteral("TVA 5,5")});
    auto *list = new QListView(&mainForm);
    list->setModel(&model);
    list->move(0, 60);
    QMenu popup;
    popup.addAction(QStringLiteral("Modifier"));
    int popups = 0;
    QObject::connect(&popup, &QMenu::aboutToShow, [&popups] { ++popups; });
    PopupMenus::setPopupMenu(list, &popup);
    mainForm.show();
    QApplication::setActiveWindow(&mainForm);
    list->setFocus();
    handlePosted();
    // Focusing the list may already have described its menu, so the test compares with a starting
    // count instead of assuming zero.
    const int before = popups;

    // No posted event is handled between this move and the check, so the new popup event can only
    // come from a direct call.
    list->setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(popups, before + 1) << "described again at once, not by a posted refresh";

    // Left, the view is no longer followed.
    mainForm.first->setFocus();
    handlePosted();
    const int after = popups;
    // Row 1 is current at this point, so going to row 0 is a real move; the unchanged count is due
    // to the lost focus.
    list->setCurrentIndex(model.index(0, 0));
    EXPECT_EQ(popups, after);
}

TEST(NativeFormManagerScreenNotices, InstalledAtCreationAndPutBackWhenFreed)
{
    // This handler must be in place before the fixture creates the manager, which keeps the
    // handler it finds, calls it from its own and restores it at the end.
    int earlier = 0;
    ScreenNotices::setOnActiveControlChange([&earlier] { ++earlier; });
    {
        ManagerFixture fixture;
        // The installed handler is called directly, so no window or real focus change is needed.
        ScreenNotices::onActiveControlChange()();
        EXPECT_EQ(earlier, 1) << "the manager's handler calls the one it replaced";
    }
    ScreenNotices::onActiveControlChange()();
    EXPECT_EQ(earlier, 2) << "put back when the manager goes";
    // The handler captures a local variable by reference and the notices outlive the test, so it
    // has to be removed before returning.
    ScreenNotices::clear();
}

TEST(NativeFormManagerScreenNotices, AFailureWhileFollowingTheFocusStopsThereWithADebuggerLine)
{
    struct Case
    {
        // Installed as the earlier handler, which the manager's own one calls, so the exception is
        // thrown from inside the manager's handler.
        std::function<void()> raise;
        const char *expected; // null: nothing written
    } const cases[] = {
        {[] { throw EConvertError(QStringLiteral("'x' n'est pas une valeur entière correcte")); },
         "kdInterop.FindPopupMenu unexcepted error, EConvertError: \"'x' n'est pas une valeur entière correcte\""},
        {[] { throw EAbort(QString()); }, nullptr},
    };
    for (const Case &c : cases) {
        ScreenNotices::setOnActiveControlChange(c.raise);
        ManagerFixture fixture;
        testing::internal::CaptureStderr();
        // Nothing may escape to the caller of the notice. An ordinary exception is written with
        // its class and message, while EAbort, the silent exception, leaves no line at all.
        EXPECT_NO_THROW(ScreenNotices::onActiveControlChange()());
        const std::string output = testing::internal::GetCapturedStderr();
        if (c.expected)
            EXPECT_NE(output.find(c.expected), std::string::npos) << output;
        else
            EXPECT_EQ(output.find("kdInterop.FindPopupMenu"), std::string::npos) << output;
    }
    // Each fixture puts the raising handler back when it goes, so the last one would still be
    // installed for later tests.
    ScreenNotices::clear();
}

} // namespace

#include "kdNativeFormManagerMenusTest.moc"

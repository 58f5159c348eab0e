// Framework forms inside the managed host: what they tell the host and how
// their releases wait while the host works.
#include "ScriptedHost.h"

#include "kordan/app/kdHostedMode.h"
#include "kordan/forms/kdForm.h"
#include "kordan/interop/kdInteropIds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/testing/UiTesting.h"
#include "platform/xml/XmlError.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using interoptest::ManagerFixture;

namespace {

// An MDI child: hosted, it waits for a window of the host.
class THostedChildProbe : public TKDForm
{
    Q_OBJECT
public:
    explicit THostedChildProbe(const QString &caption,
                               TKDInteropDestinationSwapper swapper = TKDInteropDestinationSwapper::Current)
        : TKDForm(nullptr, Variant(), swapper)
    {
        SetFormStyle(fsMDIChild);
        setWindowTitle(caption);
    }
};

// A control that takes Ctrl+Tab when the form offers it (as a page control
// of the platform would).
class TCtrlTabTaker : public QWidget, public KeyControl
{
    Q_OBJECT
public:
    explicit TCtrlTabTaker(QWidget *parent) : QWidget(parent), KeyControl(this) {}
    // Claims Tab only while Ctrl is held, counting each claim. Shift is not looked at, so
    // Ctrl+Shift+Tab would count as well if it reached the control as VK_TAB.
    bool DialogKey(Word Key, TShiftState Shift) override
    {
        if (Key != VK_TAB || !Shift.testFlag(ssCtrl))
            return false;
        ++offered;
        return true;
    }
    // The Ctrl+Tab test resets this before each key, so it reads 0 or 1 for that key alone.
    int offered = 0;
};

// Looks, when the form's window is hidden as it goes, at what still knows
// the form.
class TWindowGoingProbe : public QObject
{
public:
    explicit TWindowGoingProbe(std::function<void()> look) : m_look(std::move(look)) {}
    // Looks at the first Hide only: m_look is emptied after it has run, so a later Hide cannot
    // overwrite what was recorded. Returning false lets the form handle the event as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && m_look) {
            m_look();
            m_look = {};
        }
        return false;
    }

private:
    std::function<void()> m_look;
};

// Runs each test with a scripted host and a form manager from ManagerFixture. Forms are made
// without a parent and kept in `forms`, so a test may free one itself or leave it to TearDown.
class HostedFormTest : public ::testing::Test, public ManagerFixture
{
protected:
    void TearDown() override
    {
        // A form already freed by its test has left a null QPointer here, and deleting null does
        // nothing. The forms go in TearDown, before the fixture's own members are destroyed.
        for (const QPointer<TForm> &form : forms)
            delete form.data();
    }
    THostedChildProbe *makeChild(const QString &caption,
                                 TKDInteropDestinationSwapper swapper = TKDInteropDestinationSwapper::Current)
    {
        auto *form = new THostedChildProbe(caption, swapper);
        forms.emplace_back(form);
        return form;
    }
    // The host addresses commands to the form's connector, not to the form, so this is the id that
    // send() needs.
    static std::int32_t connectorOf(TKDForm *form)
    {
        return TKDInteropIds::Instance().IdOf(form->kdm()->GetConnector());
    }
    std::vector<QPointer<TForm>> forms;
};

TEST_F(HostedFormTest, ShowingAChildAsksTheHostForAWindowAndKeepsItsId)
{
    THostedChildProbe *form = makeChild(QStringLiteral("Fiche"), TKDInteropDestinationSwapper::Secondary);
    form->show();
    TKDInteropIds &ids = TKDInteropIds::Instance();
    // Both ids are looked up after the show. The comparison holds because IdOf gives an object the
    // same id each time, here the ones already sent to the host.
    const std::string expected = "<CreateHostEventArgs Title=\"Fiche\" DestinationSwapper=\"Secondary\" "
                                 "NativeObjectPointer=\"" +
                                 std::to_string(ids.IdOf(static_cast<QObject *>(form))) +
                                 "\" NativeObjectConnectorPointer=\"" + std::to_string(connectorOf(form)) + "\"/>\n";
    EXPECT_EQ(host().argumentsOf("CreateHost"), std::vector<std::string>{expected});
    EXPECT_TRUE(form->IsHosted());
    EXPECT_TRUE(form->MustReparent());
    // Made borderless while it was being shown, it still has its window.
    EXPECT_TRUE(form->testAttribute(Qt::WA_WState_Created));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The connector now holds the host's side of the pair: the id that calls about this window
    // must carry, and the function through which they are made.
    EXPECT_EQ(form->kdm()->GetConnector()->ManagedId(), 77);
    EXPECT_EQ(form->kdm()->GetConnector()->Callback(), &interoptest::ScriptedHost::callback);
    // Its caption follows, under the host's id of the window.
    ASSERT_FALSE(host().argumentsOf("SetText").empty());
    EXPECT_EQ(host().argumentsOf("SetText").back(), "Fiche");
    EXPECT_EQ(host().calls.back().managedId, 77);
    // The host decides its size: 636 x 400 unless the form said otherwise.
    EXPECT_EQ(form->ConstraintAnswer(0), kdHostedMinWidth);
    EXPECT_EQ(form->ConstraintAnswer(1), kdHostedMinHeight);
    // The least size is only an answer to a question. It is not set as Qt's minimum, which would
    // keep the host from making the form smaller.
    EXPECT_EQ(form->minimumWidth(), 0);

    // Emptied so that the next check sees the new caption alone, sent once by the change of title.
    host().calls.clear();
    form->setWindowTitle(QStringLiteral("Autre"));
    EXPECT_EQ(host().argumentsOf("SetText"), std::vector<std::string>{"Autre"});
}

TEST_F(HostedFormTest, AFormNotHostedAsksNothing)
{
    // Without the MDI child style the form shows itself as an ordinary window, even though a
    // manager exists.
    auto *form = new TKDForm(nullptr);
    forms.emplace_back(form);
    auto *edit = new QLineEdit(form);
    // The right edge lies at 510, far beyond the width of 200 given below, so a form that scrolled
    // would need a bar here.
    edit->setGeometry(10, 10, 500, 20);
    form->show();
    form->setWindowTitle(QStringLiteral("x"));
    EXPECT_FALSE(form->IsHosted());
    EXPECT_EQ(form->ConstraintAnswer(0), 0);
    EXPECT_TRUE(host().calls.empty());
    // Nor does it scroll: a control beyond its edge stays where it was put.
    form->resize(200, 100);
    EXPECT_EQ(MessageQueue::Perform(form, TKDForm::GetConstraintMessage(), 0), 0);
    EXPECT_FALSE(form->AutoScroll());
    EXPECT_TRUE(form->findChildren<QScrollBar *>().isEmpty());
    EXPECT_EQ(edit->pos(), QPoint(10, 10));
}

// Smaller than its least size (636 x 400 here), a hosted form scrolls over
// its controls instead of squeezing them; once it fits the bars go.
TEST_F(HostedFormTest, AHostedFormSmallerThanItsLeastSizeScrolls)
{
    THostedChildProbe *form = makeChild(QStringLiteral("Fiche"));
    auto *layout = new QVBoxLayout(form);
    auto *edit = new QLineEdit(form);
    layout->addWidget(edit);
    form->show();
    // The same question can be put as a window message: argument 0 asks for the least width, 1 for
    // the least height.
    const unsigned query = TKDForm::GetConstraintMessage();
    EXPECT_EQ(MessageQueue::Perform(form, query, 0), kdHostedMinWidth);
    EXPECT_EQ(MessageQueue::Perform(form, query, 1), kdHostedMinHeight);
    TControlScrollBar &horz = *form->HorzScrollBar();
    TControlScrollBar &vert = *form->VertScrollBar();

    struct Step {
        const char *why;
        QSize size;
        bool scrolls;
    };
    // The order matters, since one form goes through all the steps: the bars must appear, go, stay
    // away at exactly 636 x 400, and then come back.
    const Step steps[] = {
        {"shrunk below its least size", {300, 200}, true},
        {"large enough", {800, 600}, false},
        {"exactly its least size", {kdHostedMinWidth, kdHostedMinHeight}, false},
        {"shrunk again", {500, 300}, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.why);
        form->resize(step.size);
        QCoreApplication::processEvents();
        // The form really takes the small size. If a layout or a minimum refused it, the checks
        // below would measure something else.
        ASSERT_EQ(form->size(), step.size);
        // The range stays at the least size even when the form is larger and the bars are hidden;
        // only their visibility follows the form's size.
        EXPECT_EQ(horz.Range(), kdHostedMinWidth);
        EXPECT_EQ(vert.Range(), kdHostedMinHeight);
        EXPECT_EQ(horz.IsScrollBarVisible(), step.scrolls);
        EXPECT_EQ(vert.IsScrollBarVisible(), step.scrolls);
        const QMargins margins = layout->contentsMargins();
        if (!step.scrolls) {
            EXPECT_EQ(edit->x(), margins.left());
            EXPECT_EQ(edit->width(), step.size.width() - margins.left() - margins.right()) << "fills the form";
            continue;
        }
        // The layout still works on the least width: the edit gets 636 less the two margins,
        // whatever the form's own width is.
        EXPECT_EQ(edit->width(), kdHostedMinWidth - margins.left() - margins.right()) << "not squeezed";
        // Scrolled to the far end, the content's far edge meets the bar.
        horz.SetPosition(kdHostedMinWidth);
        QCoreApplication::processEvents();
        // What the vertical bar leaves of the width. With a form 300 wide and a bar of 16, the
        // client width is 284 and the furthest position 636 - 284 = 352, so the 636 asked for
        // above is cut back to 352.
        const int clientWidth = form->width() - form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form);
        EXPECT_EQ(horz.Position(), kdHostedMinWidth - clientWidth);
        // QRect::right() is x + width - 1, hence the + 1 to get the edge itself. With the margin
        // added, the content must end just where the visible part ends.
        EXPECT_EQ(edit->geometry().right() + 1 + margins.right(), clientWidth);
    }
}

TEST_F(HostedFormTest, TheStackingFollowsShowHideAndZOrder)
{
    THostedChildProbe *a = makeChild(QStringLiteral("A"));
    THostedChildProbe *b = makeChild(QStringLiteral("B"));
    a->show();
    b->show();
    // Index 0 is the bottom of the stacking and the last index the top, so b, shown last, is at 1.
    ASSERT_EQ(manager->GetZOrderCount(), 2);
    EXPECT_EQ(manager->GetZOrderForm(1), b);
    host().calls.clear();
    a->SetZOrder(true);
    EXPECT_EQ(manager->GetZOrderForm(1), a);
    a->SetZOrder(false);
    EXPECT_EQ(manager->GetZOrderForm(0), a);
    // Each move is also told to the host: "1" for a move to the top, "0" for one to the bottom, in
    // the order they were made.
    EXPECT_EQ(host().argumentsOf("SetZOrder"), (std::vector<std::string>{"1", "0"}));
    // Hiding is enough to leave the stacking; b still exists and is freed by TearDown.
    b->hide();
    EXPECT_EQ(manager->GetZOrderCount(), 1);
    delete a;
    EXPECT_EQ(manager->GetZOrderCount(), 0) << "a freed form leaves the stacking";
}

TEST_F(HostedFormTest, TheActiveChildIsTheActiveFormElseTheTopHostedForm)
{
    // Children are counted once they are registered with the manager, which the loop below does
    // for both forms.
    EXPECT_EQ(kdGetChildFormCount(), 0);
    THostedChildProbe *a = makeChild(QStringLiteral("A"));
    THostedChildProbe *b = makeChild(QStringLiteral("B"));
    for (THostedChildProbe *form : {a, b}) {
        form->show();
        manager->RegisterChild(form);
    }
    EXPECT_EQ(kdGetChildFormCount(), 2);
    // b was shown last and is on top of the stacking, so the answer a can only come from the
    // active window.
    QApplication::setActiveWindow(a);
    EXPECT_EQ(kdGetActiveChildForm(), a);
    QApplication::setActiveWindow(nullptr);
    // With no active window the stacking decides. It starts with a because b is on top at this
    // point, so each turn has to change the answer.
    for (THostedChildProbe *top : {a, b, a}) {
        top->SetZOrder(true);
        EXPECT_EQ(kdGetActiveChildForm(), top) << "the top of the stacking";
    }
    EXPECT_EQ(manager->GetZOrderCount(), 2) << "registered forms are not stacked twice";
}

TEST_F(HostedFormTest, AHostedFormClosesOnceAndSaysSoOnce)
{
    THostedChildProbe *form = makeChild(QStringLiteral("F"));
    form->show();
    // The second Close still counts as a close, but the window of the host is already gone, so
    // DestroyHost is not sent again. IsHostDestroyed keeps that state, and the destructor respects
    // it too.
    form->Close();
    form->Close();
    EXPECT_EQ(host().argumentsOf("DestroyHost").size(), 1u);
    EXPECT_EQ(form->CloseCount(), 2);
    EXPECT_TRUE(form->IsHostDestroyed());
    delete form;
    EXPECT_EQ(host().argumentsOf("DestroyHost").size(), 1u) << "not again when freed";
}

TEST_F(HostedFormTest, FreeingAHostedFormThatNeverClosedTellsTheHost)
{
    THostedChildProbe *form = makeChild(QStringLiteral("F"));
    form->show();
    // Here no Close came first, so the destructor itself has to tell the host. Otherwise the host
    // would keep a window without a form.
    delete form;
    EXPECT_EQ(host().argumentsOf("DestroyHost").size(), 1u);
}

TEST_F(HostedFormTest, AReleaseDuringCreateHostWaitsForItsEnd)
{
    THostedChildProbe *first = makeChild(QStringLiteral("1"));
    first->show();
    manager->RegisterChild(first);
    // Watches the form without owning it, since the release frees it at a moment the test does not
    // choose.
    QPointer<THostedChildProbe> released = first;
    bool aliveAfterHostWork = false;
    // Runs inside the host's handling of a command, so while CreateHost for the second form is
    // still on the stack. Other commands are let through untouched.
    host().whileHandling = [&](const std::string &command) {
        if (command != "CreateHost")
            return;
        // The host runs native messages while it makes the window.
        released->Release();
        // Delivers the posted release in the middle of CreateHost. The form must survive it,
        // because the manager is still at work further up the stack.
        QCoreApplication::processEvents();
        aliveAfterHostWork = !released.isNull();
    };
    makeChild(QStringLiteral("2"))->show();
    // The hook refers to locals of this test, and freeing the forms in TearDown calls the host
    // again, so it must be removed before they go out of scope.
    host().whileHandling = {};
    EXPECT_TRUE(aliveAfterHostWork);
    ASSERT_FALSE(released.isNull());
    // CreateHost has returned, so releases are no longer held back. The form lives on only until
    // the next round of messages.
    EXPECT_FALSE(manager->ReleaseLater());
    QCoreApplication::processEvents();
    EXPECT_TRUE(released.isNull()) << "the kept request is posted again";
}

TEST_F(HostedFormTest, ReleaseAllChildrenFreesTheChildrenWithPendingReleases)
{
    QPointer<THostedChildProbe> a = makeChild(QStringLiteral("A"));
    QPointer<THostedChildProbe> b = makeChild(QStringLiteral("B"));
    for (THostedChildProbe *form : {a.data(), b.data()}) {
        form->show();
        manager->RegisterChild(form);
        // Only posts a request. No events are processed by the test afterwards, so
        // ReleaseAllChildren has to get the pending requests carried out itself.
        form->Release();
    }
    manager->ReleaseAllChildren();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(manager->GetChildCount(), 0);
}

TEST_F(HostedFormTest, AChildThatNeverGoesStopsReleaseAllChildrenWithADebuggerLine)
{
    // A plain form does not act on the release request.
    auto *stuck = new TForm;
    forms.emplace_back(stuck);
    stuck->setObjectName(QStringLiteral("fBloquee"));
    // Registered, this form is one the manager waits for in vain. ReleaseAllChildren must give up
    // and return, name the form on the debugger output, and leave it registered.
    manager->RegisterChild(stuck);
    testing::internal::CaptureStderr();
    manager->ReleaseAllChildren();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("fBloquee"), std::string::npos) << output;
    EXPECT_EQ(manager->GetChildCount(), 1);
}

TEST_F(HostedFormTest, FormCommands)
{
    THostedChildProbe *form = makeChild(QStringLiteral("F"));
    form->show();
    // IsActiveForm answers for the active window, so the form is made active before the commands
    // are sent.
    QApplication::setActiveWindow(form);
    const std::int32_t connector = connectorOf(form);
    struct Case
    {
        QString command;
        QString argument;
        QString result;
        bool visibleAfter;
    };
    // Each row starts from the state the row before it left. FocusActiveForm answers 1 while the
    // form is visible and 0 once SetVisible has hidden it; an unknown command gives an empty
    // result and no failure. Close comes last because it hides the form.
    const std::vector<Case> cases = {
        {"CloseQuery", "", "1", true},
        {"IsActiveForm", "", "1", true},
        {"FocusActiveForm", "", "1", true},
        {"SetVisible", "0", "", false},
        {"FocusActiveForm", "", "0", false},
        {"SetVisible", "1", "", true},
        {"Inconnue", "", "", true},
        {"Close", "", "1", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.toStdString() + " " + c.argument.toStdString());
        EXPECT_EQ(send(connector, c.command, c.argument), c.result);
        EXPECT_EQ(form->isVisible(), c.visibleAfter);
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST_F(HostedFormTest, AClosingCommandThatRaisesAnswers0)
{
    THostedChildProbe *form = makeChild(QStringLiteral("F"));
    form->show();
    // Stands for any handler that raises while the form is asked whether it may close. Both
    // commands ask that question.
    form->OnCloseQuery = [](QObject *, bool &) { throw Exception(QStringLiteral("refus")); };
    for (const char *command : {"CloseQuery", "Close"}) {
        SCOPED_TRACE(command);
        // Each command must report its own failure, so the one from the round before is dropped.
        failures.clear();
        EXPECT_EQ(send(connectorOf(form), command), "0");
        EXPECT_EQ(failures, QStringList{QStringLiteral("Exception: refus")});
    }
    // No handler that raises is left on the form when TearDown frees it.
    form->OnCloseQuery = {};
}

TEST_F(HostedFormTest, AManagerWithoutFormIgnoresCommands)
{
    // The connector exists and has an id even with no form behind it, so a command still arrives.
    // It is answered with an empty result and reports no failure.
    TKDManager orphan(nullptr);
    EXPECT_EQ(send(TKDInteropIds::Instance().IdOf(orphan.GetConnector()), "Close"), "");
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(HostedFormTest, ABadCreateHostAnswerIsRefusedAndTheReleasesResume)
{
    struct Case
    {
        const char *answer;
        const char *failureClass;
    };
    // Readable XML with the id missing or not a number is a conversion error; text that is not
    // XML, empty text included, is a document error.
    const std::vector<Case> cases = {
        {"<R/>", "EConvertError"},
        {"<R NativeObjectHostUniqueId=\"douze\"/>", "EConvertError"},
        {"pas du XML", "EXMLDocError"},
        {"", "EXMLDocError"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        host().answers["CreateHost"] = c.answer;
        THostedChildProbe *form = makeChild(QStringLiteral("F"));
        try {
            // Called directly, without showing the form, so that the exception reaches the test.
            manager->CreateHost(form, form->kdm()->GetConnector());
            ADD_FAILURE() << "accepted";
        } catch (const Exception &e) {
            EXPECT_STREQ(e.ClassName(), c.failureClass) << e.Message().toStdString();
        }
        // Releases are held back during CreateHost. Leaving it through an exception must end that
        // too, or later releases would wait for ever.
        EXPECT_FALSE(manager->ReleaseLater());
    }
    // A form that is not hostable gets no window.
    TForm plain;
    EXPECT_EQ(manager->CreateHost(&plain, nullptr), -1);
}

} // namespace

#include "kdHostedFormTest.moc"

TEST_F(HostedFormTest, CtrlTabIsNotADialogKeyOfAFormInTheHost)
{
    using UiTesting::Key;
    TKDForm form;
    auto *layout = new QVBoxLayout(&form);
    auto *first = new QLineEdit(&form);
    auto *second = new QLineEdit(&form);
    auto *taker = new TCtrlTabTaker(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(taker);
    UiTesting::activate(&form);
    struct Case
    {
        const char *name;
        bool withManager;
        Key key;
        int offered;
        QWidget *focusAfter;
    };
    // The stand-alone row must be last: the manager is freed for it and not made again. Qt reports
    // Tab with Shift as Key_Backtab, hence the key of the second row.
    const std::vector<Case> cases = {
        {"Ctrl+Tab in the host", true, {Qt::Key_Tab, Qt::ControlModifier}, 0, first},
        {"Ctrl+Shift+Tab in the host", true, {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}, 0, first},
        {"Tab in the host still moves on", true, {Qt::Key_Tab}, 0, second},
        {"Ctrl+Tab stand-alone", false, {Qt::Key_Tab, Qt::ControlModifier}, 1, first},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.withManager && manager) {
            // The factory takes the manager with it, so the fixture's pointer is cleared as well
            // and the condition above fails from then on.
            FreeObjectFactory();
            manager = nullptr;
        }
        ASSERT_EQ(NativeFormManagerExists(), c.withManager);
        taker->offered = 0;
        // Each key starts from the first edit, so focus on the second one means that the key moved
        // it. Stand-alone, the taker claims Ctrl+Tab and focus stays where it was.
        first->setFocus();
        UiTesting::typeKey(c.key);
        EXPECT_EQ(taker->offered, c.offered);
        EXPECT_EQ(QApplication::focusWidget(), c.focusAfter);
    }
}

TEST_F(HostedFormTest, AReleasedHostedFormIsForgottenBeforeItsWindowGoes)
{
    THostedChildProbe *form = makeChild(QStringLiteral("F"));
    form->show();
    TApplication::SetMainForm(form);
    ASSERT_EQ(manager->GetZOrderCount(), 1);
    // Left empty, this would show that the window was never seen hiding, which a plain 0 could not
    // be told apart from.
    std::optional<int> stacked;
    // Starts as the form, so that the null expected at the end must have been read by the probe
    // while the window was going.
    TForm *mainForm = form;
    TWindowGoingProbe probe([&] {
        stacked = manager->GetZOrderCount();
        mainForm = TApplication::MainForm();
    });
    form->installEventFilter(&probe);
    form->Release();
    QCoreApplication::processEvents();
    EXPECT_EQ(stacked, std::optional<int>(0));
    EXPECT_EQ(mainForm, nullptr);
}

// Freed directly (its owner goes), a hosted form leaves the stacking before
// Qt hides it as a plain widget: the stacking never hands out a half-freed form.
TEST_F(HostedFormTest, AHostedFormFreedWithoutAReleaseLeavesTheStackingFirst)
{
    THostedChildProbe *form = makeChild(QStringLiteral("F"));
    form->show();
    ASSERT_EQ(manager->GetZOrderCount(), 1);
    std::optional<int> stacked;
    TWindowGoingProbe probe([&] { stacked = manager->GetZOrderCount(); });
    // Installed after the show and never removed by hand: the Hide sent during the delete below is
    // the one it looks at.
    form->installEventFilter(&probe);
    delete form;
    EXPECT_EQ(stacked, std::optional<int>(0));
}

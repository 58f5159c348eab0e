#include "kordan/menus/kdActionRequests.h"
#include "platform/ui/ActionRouting.h"
#include "platform/ui/HostedModeSwitches.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_asked;

// A form that notes the requests it receives and handles them when told.
class TRequestForm : public TForm
{
public:
    explicit TRequestForm(const char *name) : m_name(name) {}
    bool handles = false;
    const QObject *lastAction = nullptr;

    void WndProc(TMessage &message) override
    {
        if (message.Msg != CM_ACTIONUPDATE && message.Msg != CM_ACTIONEXECUTE)
            return TForm::WndProc(message);
        g_asked.push_back(m_name + (message.Msg == CM_ACTIONUPDATE ? ":update" : ":execute"));
        lastAction = reinterpret_cast<const QObject *>(message.LParam);
        if (handles)
            message.Result = 1;
    }

private:
    std::string m_name;
};

enum class Main { None, Other, Active };
enum class Handler { None, Active, Main };

TEST(ActionRequests, AToolBarActionGoesToTheFormsAsThePlatformSendsItHostedOrNot)
{
    const struct
    {
        const char *why;
        bool hosted; // ControlsInDllInterop set, the host's window handed over
        bool hostWindow;
        bool activeForm;
        Main main;
        Handler handledBy;
        bool connected; // an execute handler on triggered
        bool expected;
        std::vector<std::string> asked;
        bool enabledAfter;
        int triggered;
    } cases[] = {
        {"program: the active form serves both requests", false, false, true, Main::Other, Handler::Active, false,
         true, {"active:update", "active:execute"}, true, 0},
        {"program without an active form: the main form", false, false, false, Main::Other, Handler::Main, false, true,
         {"main:update", "main:execute"}, true, 0},
        {"host, no active form: nothing asked, stays enabled", true, true, false, Main::Other, Handler::Main, false,
         false, {}, true, 0},
        {"host before it handed its window: nothing asked", true, false, true, Main::Other, Handler::Active, false,
         false, {}, true, 0},
        {"host: the active form, then the main form", true, true, true, Main::Other, Handler::Main, false, true,
         {"active:update", "main:update", "active:execute", "main:execute"}, true, 0},
        {"host, nobody serves it and no handler: switched off, not executed", true, true, true, Main::Other,
         Handler::None, false, false, {"active:update", "main:update"}, false, 0},
        {"host, nobody serves it: its own handler runs", true, true, true, Main::Other, Handler::None, true, true,
         {"active:update", "main:update"}, true, 1},
        {"host, the main form is the active one: asked once", true, true, true, Main::Active, Handler::None, false,
         false, {"active:update"}, false, 0},
        {"host, no main form", true, true, true, Main::None, Handler::None, false, false, {"active:update"}, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        g_asked.clear();
        TRequestForm active("active"), main("main");
        active.handles = c.handledBy == Handler::Active;
        main.handles = c.handledBy == Handler::Main;
        active.show();
        main.show();
        QApplication::setActiveWindow(c.activeForm ? static_cast<QWidget *>(&active) : nullptr);
        TApplication::SetMainForm(c.main == Main::Other ? &main : c.main == Main::Active ? &active : nullptr);
        HostedModeSwitches::setControlsInDllInterop(c.hosted);
        TApplication::SetHandle(c.hostWindow ? 0x51 : 0);

        QAction action(QStringLiteral("Valider"));
        int triggered = 0;
        if (c.connected)
            QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
        EXPECT_EQ(kdExecuteAction(&action), c.expected);
        EXPECT_EQ(g_asked, c.asked);
        EXPECT_EQ(action.isEnabled(), c.enabledAfter);
        EXPECT_EQ(triggered, c.triggered);
        if (!c.asked.empty()) {
            EXPECT_EQ(c.handledBy == Handler::Main ? main.lastAction : active.lastAction, &action);
        }
    }
    HostedModeSwitches::setControlsInDllInterop(false);
    TApplication::SetHandle(0);
    TApplication::SetMainForm(nullptr);
    QApplication::setActiveWindow(nullptr);
}

} // namespace

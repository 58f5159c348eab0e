#include "platform/ui/ActionRouting.h"
#include "platform/ui/HostedModeSwitches.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Form { None, Active, Main };

TEST(ActionRouting, TheFourRulesInsideAHost)
{
    QWidget activeForm, mainForm;
    struct Case
    {
        const char *why;
        bool switchOn, appWindow, hasActive, hasMain;
        Form handledBy; // the form that answers 1, None: neither
        TActionRequest request;
        bool disableIfNoHandler, hasExecuteHandler;
        int expected;
        std::vector<std::string> asked; // in order
        bool enabledAfter;
    };
    const Case cases[] = {
        {"no switch: to the application", false, true, true, true, Form::Active, TActionRequest::Update, false, false,
         5, {"application"}, true},
        {"no application window: nothing", true, false, true, true, Form::Active, TActionRequest::Update, false, false,
         0, {}, true},
        {"no active form: 0, stays enabled", true, true, false, true, Form::Main, TActionRequest::Update, true, false,
         0, {}, true},
        {"the active form handles it", true, true, true, true, Form::Active, TActionRequest::Execute, false, false, 1,
         {"active"}, true},
        {"then the main form", true, true, true, true, Form::Main, TActionRequest::Update, false, false, 1,
         {"active", "main"}, true},
        {"main form is the active one: asked once", true, true, true, false, Form::None, TActionRequest::Update, false,
         false, 0, {"active"}, true},
        {"nobody: switched off without an execute handler", true, true, true, true, Form::None, TActionRequest::Update,
         true, false, 0, {"active", "main"}, false},
        {"nobody: stays enabled with one", true, true, true, true, Form::None, TActionRequest::Update, true, true, 0,
         {"active", "main"}, true},
        {"another request: to the application", true, true, true, true, Form::Active, TActionRequest::Other, false,
         false, 5, {"application"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        HostedModeSwitches::setControlsInDllInterop(c.switchOn);
        std::vector<std::string> asked;
        TActionRouting routing;
        routing.hasApplicationWindow = c.appWindow;
        routing.activeForm = c.hasActive ? &activeForm : nullptr;
        // "main form is the active one" passes the active form as main.
        routing.mainForm = c.hasMain ? &mainForm : routing.activeForm;
        routing.performOnForm = [&](QWidget *form, TActionRequest, TRoutedAction &) {
            const Form which = form == &activeForm ? Form::Active : Form::Main;
            asked.push_back(which == Form::Active ? "active" : "main");
            return which == c.handledBy;
        };
        routing.sendToApplication = [&](TActionRequest, TRoutedAction &) {
            asked.push_back("application");
            return 5;
        };
        TRoutedAction action;
        action.disableIfNoHandler = c.disableIfNoHandler;
        action.hasExecuteHandler = c.hasExecuteHandler;
        EXPECT_EQ(RouteActionRequest(routing, c.request, action), c.expected);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(action.enabled, c.enabledAfter);
    }
    HostedModeSwitches::setControlsInDllInterop(false);
}

} // namespace

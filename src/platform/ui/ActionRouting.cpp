/*
 * Carries an action's update or execute request to a form that can handle it. SendActionRequest
 * fills a TActionRouting from the running application and passes it to RouteActionRequest, which
 * either calls the application's callback or goes straight to DispatchActionToForms. The forms and
 * the application are reached through callbacks, so the routing itself touches no window.
 */
#include "ActionRouting.h"

#include "HostedModeSwitches.h"
#include "TApplication.h"
#include "TForm.h"

#include <QApplication>

int DispatchActionToForms(const TActionRouting &routing, TActionRequest request, TRoutedAction &action)
{
    const auto perform = [&](QWidget *form) {
        return form && routing.performOnForm && routing.performOnForm(form, request, action);
    };
    if (perform(routing.activeForm))
        return 1;
    // A main form that is also the active one has already declined and is not asked twice.
    if (routing.mainForm != routing.activeForm && perform(routing.mainForm))
        return 1;
    // Reached only when neither form took the request. This can switch the action off but never
    // back on.
    if (action.enabled && action.disableIfNoHandler)
        action.enabled = action.hasExecuteHandler;
    return 0;
}

int RouteActionRequest(const TActionRouting &routing, TActionRequest request, TRoutedAction &action)
{
    if (!routing.hasApplicationWindow)
        return 0;
    const auto toApplication = [&] { return routing.sendToApplication ? routing.sendToApplication(request, action) : 0; };
    if (!HostedModeSwitches::controlsInDllInterop())
        return toApplication();
    // Inside a host, no active form means the request is dropped, even when there is a main form.
    if (!routing.activeForm)
        return 0;
    if (request == TActionRequest::Other)
        return toApplication();
    return DispatchActionToForms(routing, request, action);
}

int SendActionRequest(TActionRequest request, QObject *actionObject, TRoutedAction &action)
{
    TActionRouting routing;
    routing.hasApplicationWindow = QCoreApplication::instance()
                                   && (!HostedModeSwitches::controlsInDllInterop() || TApplication::Handle() != 0);
    QWidget *active = QApplication::activeWindow();
    routing.activeForm = qobject_cast<TForm *>(active);
    routing.mainForm = TApplication::MainForm();
    routing.performOnForm = [actionObject](QWidget *form, TActionRequest r, TRoutedAction &) {
        auto *target = qobject_cast<TForm *>(form);
        if (!target || r == TActionRequest::Other)
            return false;
        TMessage message;
        message.Msg = r == TActionRequest::Update ? CM_ACTIONUPDATE : CM_ACTIONEXECUTE;
        message.LParam = reinterpret_cast<std::intptr_t>(actionObject);
        target->WndProc(message);
        return message.Result == 1;
    };
    // The application's own window hands the request to its forms.
    routing.sendToApplication = [&routing](TActionRequest r, TRoutedAction &a) {
        // The captured reference to routing stays valid because RouteActionRequest makes this call
        // before SendActionRequest returns.
        return r == TActionRequest::Other ? 0 : DispatchActionToForms(routing, r, a);
    };
    return RouteActionRequest(routing, request, action);
}

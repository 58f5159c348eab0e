#include "ActionRouting.h"

#include "HostedModeSwitches.h"

int RouteActionRequest(const TActionRouting &routing, TActionRequest request, TRoutedAction &action)
{
    if (!routing.hasApplicationWindow)
        return 0;
    const auto toApplication = [&] { return routing.sendToApplication ? routing.sendToApplication(request, action) : 0; };
    if (!HostedModeSwitches::controlsInDllInterop())
        return toApplication();
    if (!routing.activeForm)
        return 0;
    if (request == TActionRequest::Other)
        return toApplication();
    const auto perform = [&](QWidget *form) {
        return routing.performOnForm && routing.performOnForm(form, request, action);
    };
    if (perform(routing.activeForm))
        return 1;
    if (routing.mainForm && routing.mainForm != routing.activeForm && perform(routing.mainForm))
        return 1;
    if (action.enabled && action.disableIfNoHandler)
        action.enabled = action.hasExecuteHandler;
    return 0;
}

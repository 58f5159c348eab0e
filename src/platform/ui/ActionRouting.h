#pragma once
// Where an action's requests go. A program sends them to the application;
// inside a managed host (the ControlsInDllInterop switch) the application's
// window is the host's, so update and execute requests go to the active
// form, then to the main form.
#include <functional>

class QObject;
class QWidget;

// The two requests as a form receives them in its WndProc, LParam holding
// the action; a form that handles the request sets Result to 1.
constexpr unsigned CM_ACTIONUPDATE = 0xB000 + 63;
constexpr unsigned CM_ACTIONEXECUTE = 0xB000 + 64;

enum class TActionRequest { Update, Execute, Other };

// What the routing reads and may change of the action that asks.
struct TRoutedAction
{
    bool enabled = true;
    // A custom action that switches itself off when it has no handler.
    bool disableIfNoHandler = false;
    bool hasExecuteHandler = false;
};

struct TActionRouting
{
    // False when the application has no window (nothing is sent).
    bool hasApplicationWindow = true;
    QWidget *activeForm = nullptr;
    QWidget *mainForm = nullptr;
    // A form performs the request; true when it handled it.
    std::function<bool(QWidget *form, TActionRequest request, TRoutedAction &action)> performOnForm;
    // The request sent to the application, its answer returned.
    std::function<int(TActionRequest request, TRoutedAction &action)> sendToApplication;
};

// 1 when handled, else 0 (or the application's answer).
int RouteActionRequest(const TActionRouting &routing, TActionRequest request, TRoutedAction &action);

// What the application does with a request it receives: the active form,
// then the main form when it is another; the action switched off as above
// when neither handles it.
int DispatchActionToForms(const TActionRouting &routing, TActionRequest request, TRoutedAction &action);

// A control's request for its action (an update or an execute request)
// that the action's own handlers left, sent as the platform sends it: to
// the application, or, inside a host, routed above. The forms are the
// application's active window and main form, asked through their WndProc;
// inside a host the application has a window only once it was handed the
// host's.
int SendActionRequest(TActionRequest request, QObject *actionObject, TRoutedAction &action);

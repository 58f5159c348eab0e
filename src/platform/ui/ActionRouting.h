#pragma once
// Where an action's requests go. A program sends them to the application;
// inside a managed host (the ControlsInDllInterop switch) the application's
// window is the host's, so update and execute requests go to the active
// form, then to the main form.
#include <functional>

class QWidget;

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

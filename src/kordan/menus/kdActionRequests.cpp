#include "kdActionRequests.h"

#include "platform/ui/ActionRouting.h"

#include <QAction>
#include <QMetaMethod>

namespace {

// QObject keeps isSignalConnected for its descendants; a pointer to it
// taken here may be called on any action.
struct ActionSignals : QAction
{
    static bool hasExecuteHandler(const QAction *action)
    {
        const auto isConnected = &ActionSignals::isSignalConnected;
        return (action->*isConnected)(QMetaMethod::fromSignal(&QAction::triggered));
    }
};

bool send(TActionRequest request, QAction *action)
{
    TRoutedAction state;
    state.enabled = action->isEnabled();
    // The platform's actions switch themselves off by default.
    state.disableIfNoHandler = true;
    state.hasExecuteHandler = ActionSignals::hasExecuteHandler(action);
    const bool handled = SendActionRequest(request, action, state) == 1;
    action->setEnabled(state.enabled);
    return handled;
}

} // namespace

bool kdUpdateAction(QAction *action)
{
    return send(TActionRequest::Update, action);
}

bool kdExecuteAction(QAction *action)
{
    kdUpdateAction(action);
    if (!action->isEnabled())
        return false;
    if (ActionSignals::hasExecuteHandler(action)) {
        action->trigger();
        return true;
    }
    return send(TActionRequest::Execute, action);
}

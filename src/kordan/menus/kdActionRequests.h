#pragma once
// The framework's actions (the QActions of its menus and tool bars) asking
// as the platform's actions ask: what the action's own handler does not
// answer goes where the platform sends a control's requests
// (SendActionRequest, platform/ui/ActionRouting.h): to the active form,
// then the main form. The action's execute handler is whatever is
// connected to its triggered signal; an action that no form serves and that
// has no handler switches itself off.
class QAction;

// The update request: true when a form handled it. The action's enabled
// state follows the answer.
bool kdUpdateAction(QAction *action);
// Updates the action, then, when it is enabled, triggers it when it has an
// execute handler, else sends the execute request. True when handled.
bool kdExecuteAction(QAction *action);

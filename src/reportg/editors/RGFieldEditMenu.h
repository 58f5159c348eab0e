#pragma once
// The context menu of the preview's text editors when the report has a
// field-help handler: cut, copy, paste, clear, "-", select all (the
// framework's messages 2214 to 2218), then "-" and "Aide". Without field
// help an editor makes no menu of its own.
#include <functional>

class QContextMenuEvent;
class QMenu;
class QWidget;

struct TRGEditMenuCommands
{
    std::function<void()> Cut, Copy, Paste, Clear, SelectAll;
};

// A menu owned by Editor, whose "Aide" runs the field-help hook for Editor.
// A command that raises goes to the application's handler: nothing thrown
// from a menu click reaches Qt's loop.
QMenu *rgCreateFieldEditMenu(QWidget *Editor, const TRGEditMenuCommands &Commands);
// A menu owned by Editor holding "Aide" alone (the check box's).
QMenu *rgCreateFieldHelpMenu(QWidget *Editor);
// Opens Menu at the event's place; false without a menu (the editor's
// base shows its own then).
bool rgPopupOwnMenu(QMenu *Menu, const QContextMenuEvent *Event);
// Runs Action, handing what it raises to the application's handler.
void rgRunHandled(const std::function<void()> &Action);
